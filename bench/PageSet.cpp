#include "PageSet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace quarnel::bench {

CPageSet CPageSet::ReadFolder(const fs::path& folder) {
    CPageSet pages;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        pages.m_names.push_back(entry.path().filename().string());
    }
    // The year is padded to four places with spaces, so name order is month order.
    std::sort(pages.m_names.begin(), pages.m_names.end());
    for (const std::string& name : pages.m_names) {
        std::ifstream file(folder / name, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "bench: cannot read %s\n", (folder / name).c_str());
            std::exit(1);
        }
        const std::size_t start = pages.m_bytes.size();
        pages.m_bytes.resize(start + static_cast<std::size_t>(fs::file_size(folder / name)));
        file.read(pages.m_bytes.data() + start,
                  static_cast<std::streamsize>(pages.m_bytes.size() - start));
        pages.m_starts.push_back(pages.m_bytes.size());
    }
    return pages;
}

std::vector<std::string> CPageSet::PathsIn(const fs::path& folder) const {
    std::vector<std::string> paths;
    for (const std::string& name : m_names) {
        paths.push_back((folder / name).string());
    }
    return paths;
}

std::vector<std::string> CPageSet::TemporaryPathsIn(const fs::path& folder) const {
    std::vector<std::string> paths;
    for (const std::string& name : m_names) {
        // As long as the names the run draws: a dot, the name, a dot and six letters.
        paths.push_back((folder / ("." + name + ".bench0")).string());
    }
    return paths;
}

}  // namespace quarnel::bench
