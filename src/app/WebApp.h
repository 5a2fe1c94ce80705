#pragma once
#include "app/CommandLine.h"

namespace app {

// Runs the game in a browser page: the canvas sized to the page, one frame per animation frame of
// the browser. Returns at once; the page keeps running the frames.
//
// The page reaches the game through these functions (wrapped by the page's `inkfuse` object):
//   inkfuse_web_report()        the run's report, as the runner's --report writes it, right now
//   inkfuse_web_replay(json)    arms a replay (the runner's replay format): it starts with the
//                               next scene that loads and runs in fixed 1/60 s frames, several per
//                               browser frame, whatever the browser's frame rate; "" or an error
//   inkfuse_web_replay_state()  {"state": "idle"|"armed"|"running"|"done", "report", "errors"}
//   inkfuse_web_button(name)    where the active button `name` is on the canvas, in CSS pixels
//                               from its top left ({"x","y"}), or null
int RunInBrowser(const Options& options);

}  // namespace app
