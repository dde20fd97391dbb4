#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// The steps of a user through real windows: each waits until its window is
// there (and the events that showed it have run), then acts on it. An act
// runs on its own turn of the event loop, so that a click that opens a window
// waiting for the user does not hold up the next step. The walk polls while
// it lives; the windows it drives are run by the code under test.
class Walk : public QObject {
public:
    struct Step {
        const char* what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    // giveUp ends the windows of a walk whose step never comes, so that the
    // test does not wait for ever; it is called at every poll from then on,
    // until the walk ends.
    Walk(std::vector<Step> steps, std::function<void()> giveUp) : mSteps(std::move(steps)), mGiveUp(std::move(giveUp))
    {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { poll(); });
        timer->start(25);
    }
    bool done() const { return mNext == mSteps.size(); }
    QString waitingFor() const { return done() ? QString() : QString::fromLatin1(mSteps[mNext].what); }

private:
    void poll()
    {
        if (mGivenUp) {
            giveUp();
            return;
        }
        if (mActing || done())
            return;
        if (++mWaited > 600) {
            ADD_FAILURE() << "waited 15 s in vain for " << mSteps[mNext].what;
            mNext = mSteps.size();
            mGivenUp = true;
            giveUp();
            return;
        }
        if (!mSteps[mNext].ready()) {
            mSettled = 0;
            return;
        }
        if (++mSettled < 3)
            return; // what showed the window has run, the keyboard has arrived
        mSettled = 0;
        mWaited = 0;
        mActing = true;
        QTimer::singleShot(0, this, [this] {
            const size_t step = mNext++;
            mActing = false;
            mSteps[step].act();
        });
    }
    // On its own turn of the event loop, as an act: a window it closes may
    // ask a question of its own, which this poll's timer would not reach.
    void giveUp() { QTimer::singleShot(0, this, mGiveUp); }

    std::vector<Step> mSteps;
    std::function<void()> mGiveUp;
    size_t mNext = 0;
    int mSettled = 0;
    int mWaited = 0; // polls since the last step
    bool mActing = false;
    bool mGivenUp = false;
};
