// The program's workers by class name, seen through the interface alone.

#include "workers.h"

#include "capture.h"
#include "program.h"

#include <map>

namespace {

// The map is built on the first call and keeps its keys sorted, so worker_names() gives Liitlane,
// Resident, Vooras whatever the order of the rows here.
const std::map<std::string, Tootaja& (*)()>& workers() {
    static const std::map<std::string, Tootaja& (*)()> named{
        {"Resident", the<Resident>},
        {"Vooras", the<Vooras>},
        {"Liitlane", the<Liitlane>},
    };
    return named;
}

}  // namespace

std::vector<std::string> worker_names() {
    std::vector<std::string> names;
    for (const auto& w : workers()) names.push_back(w.first);
    return names;
}

std::string lines_by_program(const std::string& worker, const std::vector<std::int32_t>& amounts) {
    const auto found = workers().find(worker);
    // An unknown name returns here, before a Capture is made or a worker is called.
    if (found == workers().end()) return "no worker named " + worker;
    Tootaja& w = found->second();
    const Capture out(1);
    for (const std::int32_t p : amounts) w.selvindu(p);
    return out.bytes();
}
