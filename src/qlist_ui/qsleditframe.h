#pragma once
#include <QString>

// What the Q-list editor asks of its window. Without a window (tests) nothing
// happens.
class QslEditView {
public:
    virtual ~QslEditView() = default;
    // The window hides while a command shows windows of its own.
    virtual void hideWindow() = 0;
    virtual void showWindow() = 0;
    // The state changed: show it.
    virtual void refresh() = 0;
};

// The Q-list editor's window as its parts see it: whether it is to end, whether
// the start-up work went well, and the view that shows the parts' states.
struct QslEditFrame {
    QString tag = QStringLiteral("0"); // not "0": the window ends
    bool progOk = true;
    QslEditView* view = nullptr;

    void refresh() const
    {
        if (view)
            view->refresh();
    }
    void hide() const
    {
        if (view)
            view->hideWindow();
    }
    void show() const
    {
        if (view)
            view->showWindow();
    }
};
