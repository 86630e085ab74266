#pragma once

#include <map>
#include <utility>
#include <vector>

namespace velmora {

/// The page's side of the canvas, as the browser back-end's tests see it: the images it holds
/// by id (their sizes) and what it was asked to do. The page functions of PageBridge.h write here.
struct FakePage {
    std::map<int, std::pair<int, int>> images;  ///< id: width, height
    int canvasesMade = 0;                       ///< uploads under an id the page did not hold
    int uploads = 0;
    int drops = 0;
    std::vector<float> lastCommands;

    /// The one page of the test program, emptied.
    static FakePage& Fresh();
    static FakePage& Current();
};

}  // namespace velmora
