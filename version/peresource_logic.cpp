#include "version/peresource_logic.h"

#include <cstring>

namespace qv {

bool FileBytes::Copy(std::size_t offset, std::size_t count, std::uint8_t* pOut)
{
    if (offset > m_cbFile || count > m_cbFile - offset) {
        m_bFailed = true;
        return false;
    }
    if (offset - m_windowStart < m_cbWindow && count <= m_cbWindow - (offset - m_windowStart)) {
        if (count != 0)
            std::memcpy(pOut, m_pWindow + (offset - m_windowStart), count);
        return true;
    }
    if (count != 0 && !ReadAt(offset, count, pOut)) {
        m_bFailed = true;
        return false;
    }
    return true;
}

std::uint8_t FileBytes::Load(std::size_t offset)
{
    if (offset >= m_cbFile || m_bFailed)
        return 0;
    const std::size_t start = offset / m_cbPage * m_cbPage;
    for (const Page& page : m_pages) {
        if (page.start == start && page.count != 0) {
            m_pWindow = page.bytes.data(), m_windowStart = page.start, m_cbWindow = page.count;
            return page.bytes[offset - start];
        }
    }
    // The reader goes back and forth between the section table and the
    // levels of the resource directory: a few pages are kept.
    if (m_pages.size() < kPages)
        m_pages.emplace_back();
    Page& page = m_pages[m_nextPage];
    m_nextPage = (m_nextPage + 1) % kPages;
    page.start = start;
    page.count = m_cbFile - start < m_cbPage ? m_cbFile - start : m_cbPage;
    page.bytes.resize(page.count);
    if (!ReadAt(start, page.count, page.bytes.data())) {
        page.count = 0;
        m_bFailed = true;
        m_pWindow = nullptr, m_windowStart = 0, m_cbWindow = 0;
        return 0;
    }
    m_pWindow = page.bytes.data(), m_windowStart = page.start, m_cbWindow = page.count;
    return page.bytes[offset - start];
}

bool MemoryBytes::ReadAt(std::size_t offset, std::size_t count, std::uint8_t* pOut)
{
    std::memcpy(pOut, m_pWindow + offset, count);
    return true;
}

namespace {

using Status = VersionResourceLocation::Status;

// Bytes of the file, or a part of it, every read checked against their
// end; they keep the end of the furthest read.
class Bytes {
public:
    explicit Bytes(FileBytes& file) : m_file(&file), m_base(0), m_n(file.Size()) {}
    std::size_t Size() const { return m_n; }
    bool Has(std::size_t offset, std::size_t count) const { return offset <= m_n && count <= m_n - offset; }
    // Only after Has(offset, 2) or Has(offset, 4).
    std::uint16_t Word(std::size_t offset) const
    {
        m_reach = offset + 2 > m_reach ? offset + 2 : m_reach;
        return static_cast<std::uint16_t>(m_file->At(m_base + offset) | m_file->At(m_base + offset + 1) << 8);
    }
    std::uint32_t Dword(std::size_t offset) const
    {
        return static_cast<std::uint32_t>(Word(offset)) | static_cast<std::uint32_t>(Word(offset + 2)) << 16;
    }
    // Only after Has(offset, count).
    Bytes Part(std::size_t offset, std::size_t count) const { return Bytes(m_file, m_base + offset, count); }
    std::size_t Reach() const { return m_reach; }

private:
    Bytes(FileBytes* file, std::size_t base, std::size_t n) : m_file(file), m_base(base), m_n(n) {}
    FileBytes* m_file;
    std::size_t m_base;
    std::size_t m_n;
    mutable std::size_t m_reach = 0;
};

VersionResourceLocation Result(Status status, const char* problem)
{
    VersionResourceLocation location;
    location.status = status;
    location.problem = problem;
    return location;
}

constexpr std::uint32_t kHighBit = 0x80000000u;

// A resource directory: its entries (8 bytes each: a name or id, and the
// offset of a subdirectory, high bit set, or of a data entry), named ones
// first, then those with ids in ascending order. Offsets are from the root
// directory, inside the resource section's data.
struct Directory {
    std::size_t entries = 0;
    std::size_t named = 0;
    std::size_t ids = 0;
};

bool ReadDirectory(const Bytes& section, std::size_t at, Directory* dir)
{
    if (!section.Has(at, 16))
        return false;
    dir->named = section.Word(at + 12);
    dir->ids = section.Word(at + 14);
    dir->entries = at + 16;
    return section.Has(dir->entries, (dir->named + dir->ids) * 8);
}

// The entry of an id among the id entries, searched by halves as the
// system searches (notes/version-reader.md): the middle of an even run is
// its lower one, so that a directory out of order can hide an id that it
// holds, and only the low 16 bits of an entry's name are compared
// (0x00010001 is name 1). False when there is none.
bool FindId(const Bytes& section, const Directory& dir, std::uint16_t id, std::size_t* entry)
{
    std::size_t low = dir.named;
    std::size_t end = dir.named + dir.ids;
    while (low < end) {
        const std::size_t middle = low + (end - 1 - low) / 2;
        const std::size_t at = dir.entries + middle * 8;
        const std::uint16_t name = section.Word(at);
        if (name == id) {
            *entry = at;
            return true;
        }
        if (name < id)
            low = middle + 1;
        else
            end = middle;
    }
    return false;
}

// The subdirectory that an entry leads to.
bool Subdirectory(const Bytes& section, std::size_t root, std::size_t entry, Directory* dir)
{
    const std::uint32_t target = section.Dword(entry + 4);
    if ((target & kHighBit) == 0)
        return false;
    const std::size_t offset = target & ~kHighBit;
    return section.Has(root, offset) && ReadDirectory(section, root + offset, dir);
}

// The system's reader reads a module as the image its loader maps, when the
// loader takes it, else from the file itself, by other rules. Where the two
// ways part and the loader's choice is not known, the module is called
// damaged. The rules: notes/version-reader.md.
//
// Any one of these flags lets the image's resource section be read.
constexpr std::uint32_t kImageAccess = 0xE0000000u;  // IMAGE_SCN_MEM_EXECUTE | _READ | _WRITE
// The largest VirtualSize of a resource section from which the system was
// seen to read.
constexpr std::uint32_t kLargestSectionRead = 0x20000000u;

// The section whose file data holds an address: the first of the table
// that does. Shared when a later one's holds it too: the file's reader
// reads the first, the mapped image what the loader laid over it.
bool SectionOf(const Bytes& file, std::size_t table, std::size_t sections, std::uint32_t rva, std::size_t* header,
               bool* shared)
{
    bool found = false;
    for (std::size_t i = 0; i < sections; ++i) {
        const std::size_t at = table + i * 40;
        const std::uint32_t address = file.Dword(at + 12);
        if (rva >= address && rva - address < file.Dword(at + 16)) {
            if (found) {
                *shared = true;
                return true;
            }
            *header = at;
            found = true;
        }
    }
    return found;
}

// How much of a section the mapped image holds: its VirtualSize, or its
// file data's size when that is 0.
std::uint32_t SizeInImage(const Bytes& file, std::size_t header)
{
    const std::uint32_t size = file.Dword(header + 8);
    return size != 0 ? size : file.Dword(header + 16);
}

// Where a module's headers put its sections.
struct SectionTable {
    std::size_t at = 0;
    std::size_t count = 0;
};

// Whether the sections lie as a linker lays them: each above the headers
// (at least SizeOfHeaders, never at 0), each after the one before it ends
// in the image.
bool InOrder(const Bytes& file, const SectionTable& table, std::uint32_t headersSize)
{
    std::uint64_t end = headersSize;
    for (std::size_t i = 0; i < table.count; ++i) {
        const std::size_t header = table.at + i * 40;
        const std::uint32_t address = file.Dword(header + 12);
        if (address == 0 || address < end)
            return false;
        end = static_cast<std::uint64_t>(address) + SizeInImage(file, header);
    }
    return true;
}

// The version resource in the resource directory whose root lies at
// offset root of the section's file data, as the file's reader finds it.
// dataHeaders gets the header of the section holding each language's
// bytes.
VersionResourceLocation FindInDirectory(const Bytes& file, const SectionTable& table, const Bytes& section,
                                        std::size_t root, std::vector<std::size_t>* dataHeaders)
{
    // Type 16, name 1, then the languages.
    Directory types;
    Directory names;
    Directory languages;
    std::size_t entry = 0;
    if (!ReadDirectory(section, root, &types))
        return Result(Status::Damaged, "its resource directory is damaged");
    if (!FindId(section, types, 16, &entry))
        return Result(Status::NoVersion, nullptr);
    if (!Subdirectory(section, root, entry, &names))
        return Result(Status::Damaged, "its resource directory is damaged");
    if (!FindId(section, names, 1, &entry))
        return Result(Status::NoVersion, nullptr);
    if (!Subdirectory(section, root, entry, &languages))
        return Result(Status::Damaged, "its resource directory is damaged");
    if (languages.named + languages.ids == 0)
        return Result(Status::NoVersion, nullptr);

    VersionResourceLocation location;
    location.format = ModuleFormat::Pe;
    for (std::size_t i = 0; i < languages.named + languages.ids; ++i) {
        const std::size_t at = languages.entries + i * 8;
        VersionResource resource;
        resource.language = section.Word(at);
        // A data entry: the resource's address and size. Its bytes lie in
        // the file data of the section that holds its address, which need
        // not be the resource section.
        const std::uint32_t target = section.Dword(at + 4);
        std::size_t dataHeader = 0;
        if ((target & kHighBit) == 0 && section.Has(root, target) && section.Has(root + target, 16)) {
            const std::uint32_t dataAddress = section.Dword(root + target);
            resource.size = section.Dword(root + target + 4);
            bool shared = false;
            if (SectionOf(file, table.at, table.count, dataAddress, &dataHeader, &shared)) {
                const std::uint32_t inSection = dataAddress - file.Dword(dataHeader + 12);
                resource.offset = static_cast<std::size_t>(file.Dword(dataHeader + 20)) + inSection;
                resource.whole = resource.size <= file.Dword(dataHeader + 16) - inSection &&
                                 file.Has(resource.offset, resource.size);
                const std::uint32_t inImage = SizeInImage(file, dataHeader);
                resource.inImage = !shared && inSection <= inImage && resource.size <= inImage - inSection;
            }
        }
        location.resources.push_back(resource);
        dataHeaders->push_back(dataHeader);
    }
    // The system's order for an English (United States) user: neutral,
    // English (United States), English, then the first one held.
    location.chosen = 0;
    for (const std::uint16_t preferred : {0x0000, 0x0409, 0x0009}) {
        if (FindId(section, languages, preferred, &entry)) {
            location.chosen = (entry - languages.entries) / 8;
            break;
        }
    }
    const VersionResource& chosen = location.resources[location.chosen];
    if (!chosen.whole)
        return Result(Status::Damaged, "its version resource is cut short or lies outside its section's data");
    if (chosen.size < 6)
        return Result(Status::Damaged, "its version resource is too short for a version block");
    location.status = Status::Found;
    return location;
}

VersionResourceLocation LocatePe(const Bytes& file, std::size_t nt, bool loaderMayMap)
{
    // The file header, then the optional header, whose magic says where its
    // data directories lie.
    if (!file.Has(nt, 24 + 2))
        return Result(Status::Damaged, "its headers are cut short");
    SectionTable table;
    table.count = file.Word(nt + 6);
    const std::size_t optional = nt + 24;
    table.at = optional + file.Word(nt + 20);
    std::size_t countAt;
    std::size_t directories;
    switch (file.Word(optional)) {
    case 0x10B:
        countAt = optional + 92, directories = optional + 96;
        break;
    case 0x20B:
        countAt = optional + 108, directories = optional + 112;
        break;
    default:
        return Result(Status::Damaged, "its optional header is of no known kind");
    }
    if (!file.Has(countAt, 4) || !file.Has(directories + 2 * 8, 8))
        return Result(Status::Damaged, "its headers are cut short");
    // The file's reader takes the third directory whatever the count says.
    const bool listsResources = file.Dword(countAt) > 2;
    const std::uint32_t rva = file.Dword(directories + 2 * 8);
    if (rva == 0 || file.Dword(directories + 2 * 8 + 4) == 0)
        return Result(Status::NoVersion, nullptr);

    // The resource directory lies in the first section whose file data
    // holds its address, and that data is read whole.
    if (!file.Has(table.at, table.count * 40))
        return Result(Status::Damaged, "its section table is cut short");
    std::size_t header = 0;
    bool shared = false;
    if (!SectionOf(file, table.at, table.count, rva, &header, &shared))
        return Result(Status::Damaged, "its resource directory lies in no section's data");
    const std::uint32_t rawSize = file.Dword(header + 16);
    const std::uint32_t rawOffset = file.Dword(header + 20);
    if (!file.Has(rawOffset, rawSize))
        return Result(Status::Damaged, "its resource section is cut short");
    if (file.Dword(header + 8) > kLargestSectionRead)
        return Result(Status::Damaged, "its resource section is larger in memory than the system reads");
    // The loader lays a section that lies over the headers, or over
    // another section, over what it maps there: the image's resources may
    // then not be the file's (a second section at address 0 hides them).
    if (loaderMayMap && !InOrder(file, table, file.Dword(optional + 60)))
        return Result(Status::Damaged, "its sections do not lie one after another above its headers, which the "
                                       "system reads otherwise when its loader maps the module");
    // A later section's file data that holds the directory's address too
    // is what the mapped image may hold there.
    if (loaderMayMap && shared)
        return Result(Status::Damaged, "another section's file data holds its resource directory's address too, "
                                       "which the system reads otherwise when its loader maps the module");
    const Bytes section = file.Part(rawOffset, rawSize);
    std::vector<std::size_t> dataHeaders;
    VersionResourceLocation location =
        FindInDirectory(file, table, section, rva - file.Dword(header + 12), &dataHeaders);
    if (!loaderMayMap || location.status == Status::Damaged)
        return location;

    // What the file's reader found; the mapped image holds the same only
    // where it holds the same bytes.
    if (section.Reach() > SizeInImage(file, header))
        return Result(Status::Damaged, "its resource directory runs past its section's size in memory, which the "
                                       "system reads otherwise when its loader maps the module");
    if (location.status != Status::Found)
        return location;
    const std::size_t dataHeader = dataHeaders[location.chosen];
    if (!location.resources[location.chosen].inImage)
        return Result(Status::Damaged, "its version resource runs past its section's size in memory or shares "
                                       "its address with another section, which the system reads otherwise when "
                                       "its loader maps the module");
    if (!listsResources)
        return Result(Status::Damaged, "it lists no resource directory, which the system reads only when its "
                                       "loader refuses the module");
    if ((file.Dword(header + 36) & kImageAccess) == 0 || (file.Dword(dataHeader + 36) & kImageAccess) == 0)
        return Result(Status::Damaged, "its resource section may not be read, which the system ignores only when "
                                       "its loader refuses the module");
    return location;
}

VersionResourceLocation LocateNe(const Bytes& file, std::size_t ne)
{
    // The resource table: an alignment shift, then for each type its id,
    // its count and four reserved bytes, followed by that many resources
    // (offset and length in units of the alignment, flags, id, two
    // reserved words); a type id 0 ends it. The system takes the table to
    // end where the resident names begin; a table that ends inside a
    // type's record is damaged (notes/version-reader.md).
    if (!file.Has(ne, 0x28))
        return Result(Status::Damaged, "its headers are cut short");
    const std::size_t tableOffset = file.Word(ne + 0x24);
    const std::size_t namesOffset = file.Word(ne + 0x26);
    if (namesOffset <= tableOffset)
        return Result(Status::NoVersion, nullptr);
    if (!file.Has(ne + tableOffset, namesOffset - tableOffset))
        return Result(Status::Damaged, "its resource table is cut short");
    const Bytes table = file.Part(ne + tableOffset, namesOffset - tableOffset);
    if (!table.Has(0, 2))
        return Result(Status::Damaged, "its resource table ends inside its first word");
    const unsigned shift = table.Word(0);
    if (shift >= 16)
        return Result(Status::Damaged, "its resource table is damaged");
    std::size_t at = 2;
    for (;;) {
        if (table.Has(at, 2) && table.Word(at) == 0)
            return Result(Status::NoVersion, nullptr);
        if (!table.Has(at, 8))
            return Result(Status::Damaged, "its resource table ends inside a type's record");
        const std::uint16_t type = table.Word(at);
        const std::size_t count = table.Word(at + 2);
        at += 8;
        if (type != 0x8010) {
            at += count * 12;
            continue;
        }
        for (std::size_t i = 0; i < count && table.Has(at, 8); ++i, at += 12) {
            if (table.Word(at + 6) != 0x8001)
                continue;
            VersionResource resource;
            resource.offset = static_cast<std::size_t>(table.Word(at)) << shift;
            resource.size = static_cast<std::size_t>(table.Word(at + 2)) << shift;
            resource.whole = file.Has(resource.offset, resource.size);
            if (!resource.whole)
                return Result(Status::Damaged, "its version resource is cut short");
            if (VersionBufferSize(resource.size, ModuleFormat::Ne) == 0)
                return Result(Status::Damaged, "its version resource is too short for a version block");
            VersionResourceLocation location;
            location.status = Status::Found;
            location.format = ModuleFormat::Ne;
            location.resources.push_back(resource);
            return location;
        }
        return Result(Status::NoVersion, nullptr);
    }
}

}  // namespace

VersionResourceLocation LocateVersionResource(const std::uint8_t* pFile, std::size_t cbFile)
{
    MemoryBytes bytes(pFile, cbFile);
    return LocateVersionResource(bytes);
}

VersionResourceLocation LocateVersionResource(FileBytes& bytes)
{
    const Bytes file(bytes);
    if (!file.Has(0, 0x40) || file.Word(0) != 0x5A4D)
        return Result(Status::NotModule, "no MZ header");
    const std::size_t next = file.Dword(0x3C);
    // The system takes a module for a PE one by the first two bytes of its
    // signature; only the whole "PE\0\0" may be mapped by its loader.
    if (file.Has(next, 4) && file.Word(next) == 0x4550)
        return LocatePe(file, next, file.Dword(next) == 0x00004550);
    if (file.Has(next, 2) && file.Word(next) == 0x454E)
        return LocateNe(file, next);
    return Result(Status::NotModule, "no PE or NE header");
}

}  // namespace qv
