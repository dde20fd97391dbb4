#pragma once
#include <QString>
#include <QStringList>
#include <array>

// The kinds of state the component editor's window shows, shared by the parts
// of its model: the command buttons, the grids and scroll bars, the frames.
struct BtEditTypes {
    static constexpr int CmdCount = 16;
    static constexpr int RecordViewWidth = 10320;

    struct Command {
        QString key;
        QString caption;
        QString toolTip;
        bool enabled = true;
        bool visible = true;
    };
    using Commands = std::array<Command, CmdCount>;
    struct Grid {
        QStringList rows;  // shown texts (PiChar for the pi marker)
        int row = -1;      // current row, -1 none
        bool enabled = true;
        bool highlighted = false; // the copy's designations being changed
    };
    struct ScrollBar {
        int minimum = 1, maximum = 1, value = 1;
        bool enabled = false, visible = false;
    };
    struct ListGrid {
        QStringList rows;   // index list: row 0 the head, rows 1..IdxRows "designation<TAB>block"
        int row = 0;        // current row
        bool visible = false;
        int fixedRows = 0;
    };
    enum Frame { Frame1, Frame2, FrameBT, FrameCmd, FrameGr, FrameSuDat, FrameList, FrameCount };
    enum Field { BtType = 0, BtItem = 1, BtUser = 2, Description = 3, Block = 4 };
    // The designation fields of the record view: type, item number, user number.
    using Designations = std::array<QString, 3>;

    // The window as a whole: its title and width, the frames, the control that
    // takes the focus and the busy cursor.
    struct WindowState {
        QString Tag = QStringLiteral("0");
        QString caption;
        bool shown = false; // the window is visible (hidden while a command runs)
        int width = RecordViewWidth;
        std::array<bool, FrameCount> frameEnabled{};
        std::array<bool, FrameCount> frameVisible{};
        std::array<QString, FrameCount> frameCaption;
        QString focus; // the control that takes the focus: "Cmd0", "Cmd2", "BTBe", "BEGrid"
        bool cursorBusy = false; // the hourglass of a running scan
    };
};

// The window's frame as the parts of the model change it: the window state and
// the command buttons, and the messages that tell the window of a change. The
// model owns it and hands it to its parts; every change of the state is told
// with ui().componentEditorChanged (key "update"), and "hide" and "show" follow
// the window's visibility during commands. The messages name this frame: the
// window that shows it answers them.
class BtEditControls : public BtEditTypes {
public:
    BtEditControls() = default;
    BtEditControls(const BtEditControls&) = delete;
    BtEditControls& operator=(const BtEditControls&) = delete;

    WindowState window;
    Commands cmd;

    // The commands of a comma list of their numbers ("2,3,13") enabled or not.
    void enableCmd(QString Numbers, bool MEnabled);
    // The frames of the record view and the search enabled or not; told at once.
    void enableFrames(bool MEnabled);
    void refresh() const;
    void hideWindow();
    void showWindow();
};
