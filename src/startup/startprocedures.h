#pragma once
#include <functional>

// What the start-up runs of the subsystems above the frame: a link of the
// program (frame/links.h). The batch switches have their table (batchswitches.h).
struct StartProcedures {
    std::function<void()> ArchivStart;     // [archive] ArchivFlag=1
    std::function<void()> RecoverQslSaves; // Q-list saves left half done
    // The private folder of a component-file index rebuild that was killed.
    std::function<void()> RemoveRebuildLeftovers;
    // Whether the printer's paper holds the print area of the margins read at
    // the start; message 442 says what is too small when not. A batch run that
    // prints asks it before its first job.
    std::function<bool()> PrintAreaFits;

    template <class F>
    void forEachLink(F&& f) const
    {
        f("ArchivStart", ArchivStart);
        f("RecoverQslSaves", RecoverQslSaves);
        f("RemoveRebuildLeftovers", RemoveRebuildLeftovers);
        f("PrintAreaFits", PrintAreaFits);
    }
};
