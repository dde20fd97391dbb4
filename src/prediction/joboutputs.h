#pragma once
#include "frame/outputfiles.h"

#include <QString>
#include <QStringList>
#include <vector>

// What a job that prints at once (a batch job) put under final names (its
// result file and the ".bs2" and ".pro" files named after it) and into the
// archive. A job that fails, whichever step failed, takes all of it back: a
// file it made goes, and one that stood before and that it wrote anew stands
// again as it was (a copy of it is kept while the job runs), so that the job,
// which stays to be done again, writes them under the same number rather than
// a second set beside the first; the user is told either way.
class JobOutputs {
public:
    explicit JobOutputs(bool takesBack);
    // The files the job may make or write anew under final names.
    void expect(const QStringList& designFiles);
    // Takes back what the job made and wrote.
    void takeBack();
    // The job completed: the copies of what it wrote anew go.
    void keep();

private:
    static void removeMadeFile(const QString& file);
    static void putBack(KeptCopy& copy);
    static void removeArchived(qint64 ref);
    bool mTakesBack;
    QStringList mExpected;
    std::vector<KeptCopy> mCopies;
};

