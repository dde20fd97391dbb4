// The component editor's window frame: its command buttons and frames enabled
// by number, and the window told of each change.
#include "component_editor/bteditcontrols.h"
#include "frame/interaction.h"
#include "frame/program.h"

// Tokens that are not whole numbers or lie outside 0..CmdCount-1 are skipped without a message;
// for example "2, x,20" sets only command 2, because " x" does not parse and 20 is not below 16.
void BtEditControls::enableCmd(QString Numbers, bool MEnabled)
{
    for (const QString& token : Numbers.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = token.trimmed().toInt(&ok);
        if (ok && i >= 0 && i < CmdCount)
            cmd[i].enabled = MEnabled;
    }
    Numbers.clear();
}

void BtEditControls::enableFrames(bool MEnabled)
{
    // FrameList is not among these frames, so the list's enabled state stays as it is.
    for (Frame f : {Frame1, Frame2, FrameBT, FrameCmd, FrameGr, FrameSuDat})
        window.frameEnabled[f] = MEnabled;
    refresh();
}

void BtEditControls::refresh() const
{
    Question q;
    q.key = QStringLiteral("update");
    ui().componentEditorChanged(q, *this);
}

void BtEditControls::hideWindow()
{
    // The flag is set before the message so that the window sees the new visibility when it
    // answers "hide" (and "show" below).
    window.shown = false;
    Question q;
    q.key = QStringLiteral("hide");
    ui().componentEditorChanged(q, *this);
}

void BtEditControls::showWindow()
{
    window.shown = true;
    Question q;
    q.key = QStringLiteral("show");
    ui().componentEditorChanged(q, *this);
}
