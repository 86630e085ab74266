// Any bytes as the store file: loading never crashes or hangs, keeps the original (in place or
// set aside), and whatever it kept is saved and read back exactly.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "FuzzCheck.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Utf8.h"

namespace {

namespace fs = std::filesystem;
using velmora::fuzz::Require;

// Made once per process and reused for every input. The process id in the name keeps fuzzers
// running side by side out of each other's files.
const fs::path& Folder() {
    static const fs::path folder = [] {
        // Memory-backed when the system has it: every save syncs, and a disk makes that slow.
        std::error_code error;
        // With an error code passed in, a system without this folder gives false here instead of
        // an exception.
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path path = base / ("velmora-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

// Binary mode keeps every byte as it is. A missing file reads as empty, just like an empty one, so
// the checks below ask for existence first.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = Folder();
    // Files left by the previous input would otherwise be taken for copies set aside during this
    // one.
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path path = folder / "store.json";
    const std::string original(reinterpret_cast<const char*>(data), size);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Open reads it.
    std::ofstream(path, std::ios::binary) << original;

    velmora::Log log;
    velmora::PreferenceStore store(log);
    store.Open(path.string());
    for (const std::string& line : log.Lines()) Require(velmora::Utf8::IsValid(line), "log lines are UTF-8");
    const bool keptInPlace = fs::exists(path) && ReadBytes(path) == original;
    const bool keptAside =
        fs::exists(folder / "store.json.damaged-1") && ReadBytes(folder / "store.json.damaged-1") == original;
    Require(keptInPlace || keptAside, "the original bytes are never lost");
    Require(!store.Dirty() || keptAside, "a cleaned store replaces the file only once it is copied aside");

    // The probe gives the saved store at least one entry, even when nothing of the input was kept.
    store.SetInt("FuzzProbe", 1);
    Require(store.Save() == velmora::StoreResult::Ok, "a loaded store saves");
    // A log of its own, so that complaints about the original input do not count against the saved
    // file.
    velmora::Log rereadLog;
    velmora::PreferenceStore reread(rereadLog);
    reread.Open(path.string());
    Require(rereadLog.Lines().empty(), "a saved store reads back clean");
    Require(reread.ToJson() == store.ToJson(), "a saved store reads back exactly");
    return 0;
}
