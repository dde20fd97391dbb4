#pragma once
#include "frame/outputfiles.h"

#include <QString>
#include <QStringList>
#include <vector>

// What a job that prints at once (a batch job) put under final names (its
// result file and the ".bs2" and ".pro" files named after it) and into the
// archive. A job that fails, whichever step failed, takes all of it back: a
// numbered file it made goes, and one that stood before and that it wrote
// anew stands again as it was (a copy of it is kept while the job runs), so
// that the job, which stays to be done again, writes them under the same
// number rather than a second set beside the first; the user is told either
// way.
class JobOutputs {
public:
    explicit JobOutputs(bool takesBack);
    // The files the job may make or write anew under final names: one that
    // stands is copied first; one that the job makes goes again where
    // removeMade (the numbered result file and its files; a result file the
    // profile names, which the job may have made, stays with its error list).
    void expect(const QStringList& designFiles, bool removeMade);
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

