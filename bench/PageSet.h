#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::bench {

// The pages of one run as quarnel-gen wrote them, held in memory so that a raw reference can
// write the very same names and bytes without building anything while it is timed.
class CPageSet {
public:
    // Every file of the folder, in name order, which is the order a run writes its months.
    static CPageSet ReadFolder(const std::filesystem::path& folder);

    std::size_t Count() const { return m_names.size(); }
    const std::string& Name(std::size_t page) const { return m_names[page]; }
    std::string_view Bytes(std::size_t page) const {
        return std::string_view(m_bytes).substr(m_starts[page],
                                                m_starts[page + 1] - m_starts[page]);
    }
    std::size_t TotalBytes() const { return m_bytes.size(); }

    // The full path of each page in the folder, and a temporary name beside each, for the
    // references that write through one.
    std::vector<std::string> PathsIn(const std::filesystem::path& folder) const;
    std::vector<std::string> TemporaryPathsIn(const std::filesystem::path& folder) const;

private:
    std::vector<std::string> m_names;
    std::string m_bytes;
    std::vector<std::size_t> m_starts{0};
};

}  // namespace quarnel::bench
