#pragma once
// Threads of the chart kit's own for painting that draws texts. A thread that draws a text
// keeps font caches of its own until it ends, and the pool's helpers live as long as the
// process, after the application's fonts have gone. These end with the application, each once
// the jobs given it are done; a job given after that is done on the caller's thread.

#include <functional>

namespace lanewise::chartkit {

// The painting threads: 0 paints the pictures of PictureJob; the others are helpers of
// paintWithHelpers, as many as a picture painted afresh has strips beside the caller's own
// part (each is started when it is first given a job).
constexpr int kPaintingThreads = 9;

// Gives the job to painting thread `which`, to run after those given it before. False once
// the threads have ended: the job is then not run.
bool postToPaintingThread(int which, std::function<void()> job);

// Whether the calling thread is painting thread `which`.
bool onPaintingThread(int which);

// Test seam: while set, a painting thread calls it with its number each time it wakes to jobs,
// before it takes the first of them, as one that has not got a processor yet would wait there.
// Called with nothing held: the thread's jobs may be given meanwhile.
using PaintingThreadGate = void (*)(int which);
void setPaintingThreadGate(PaintingThreadGate gate);

// Runs part(k) for every k in [0, parts): part 0 on the calling thread first, and the others
// at once on the caller, the helpers and the application's thread if it waits in waitPainting,
// each handed out in order to whichever of them is free first, so that a helper woken late
// leaves the call to the others. Returns when all are done; the first part that threw (by k)
// throws again here. The caller does every part that no one else takes (with no helper to be
// had: the threads ended, or the caller is a helper itself). A part must not wait for another.
void paintWithHelpers(int parts, const std::function<void(int)>& part);

// Waits until done() holds, looking again each time paintingDone is called, blocked between
// looks (not spinning nor yielding behind busy threads). On the
// application's thread, the parts of paintWithHelpers' calls that no helper has taken yet are
// painted here meanwhile, one at a time: a window waiting for a picture paints it with them.
void waitPainting(const std::function<bool()>& done);

// Tells the threads in waitPainting that what they wait for may have come.
void paintingDone();

}  // namespace lanewise::chartkit
