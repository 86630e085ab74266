/*
 * Stands in for the browser page in tests: the C functions called by the canvas code record
 * uploads, drops and the latest draw in one global page, which tests read back.
 */
#include "platform/web/FakePage.h"

#include "platform/web/PageBridge.h"

namespace velmora {

namespace {
FakePage page;
}  // namespace

FakePage& FakePage::Fresh() {
    // Assigned in place, so a reference taken earlier still names the page, now emptied.
    page = FakePage{};
    return page;
}

FakePage& FakePage::Current() {
    return page;
}

}  // namespace velmora

extern "C" {

void velmora_page_canvas_size(int, int) {}

void velmora_page_image_upload(int id, const std::uint8_t*, int width, int height) {
    velmora::FakePage& page = velmora::FakePage::Current();
    const auto held = page.images.find(id);
    // The page reuses a canvas it holds at the size asked for.
    if (held == page.images.end() || held->second != std::pair{width, height}) ++page.canvasesMade;
    page.images[id] = {width, height};
    ++page.uploads;
}

void velmora_page_image_drop(int id) {
    velmora::FakePage& page = velmora::FakePage::Current();
    page.images.erase(id);
    ++page.drops;
}

void velmora_page_draw(const float* commands, int count) {
    velmora::FakePage::Current().lastCommands.assign(commands, commands + count);
}
}
