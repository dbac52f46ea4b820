// Finding a module file's version resource as the system's version reader
// finds it, from the file's bytes alone: a PE module's resource directory
// or an NE module's resource table. Every read is checked against the
// file's end. Pure: compiles without Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "version/versionblock_logic.h"

namespace qv {

// One version resource of a PE module: its language and where its bytes
// lie in the file.
struct VersionResource {
    std::uint16_t language = 0;
    std::size_t offset = 0;
    std::size_t size = 0;
    // False when its bytes run past the file's end or its entry is damaged.
    bool whole = false;
    // Whether the module's image, as the loader maps it, holds the same
    // bytes at the resource's address (its section's VirtualSize holds
    // them, and no other section's file data holds the address).
    bool inImage = false;
};

// A module file's bytes as the reader takes them: all of them in memory,
// or a few pages at a time from the file, so that only the headers, the
// resource directory and the version resource are read of a module of
// megabytes (the version tool reads whole folders of them). A read that
// fails leaves the bytes 0 and the file marked failed.
class FileBytes {
public:
    // Pages of cbPage bytes are read (the last one shorter), a few kept.
    explicit FileBytes(std::size_t cbFile, std::size_t cbPage = 4096)
        : m_cbFile(cbFile), m_cbPage(cbPage != 0 ? cbPage : 1)
    {
    }
    virtual ~FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::size_t Size() const { return m_cbFile; }
    bool Failed() const { return m_bFailed; }

    // A byte of the file; only for an offset below Size().
    std::uint8_t At(std::size_t offset)
    {
        if (offset - m_windowStart < m_cbWindow)
            return m_pWindow[offset - m_windowStart];
        return Load(offset);
    }

    // Bytes [offset, offset + count) of the file, which must lie in it,
    // into pOut; false (and the file marked failed) when they cannot be read.
    bool Copy(std::size_t offset, std::size_t count, std::uint8_t* pOut);

protected:
    // Reads bytes [offset, offset + count) of the file, which lie in it.
    virtual bool ReadAt(std::size_t offset, std::size_t count, std::uint8_t* pOut) = 0;

    // The bytes that At serves without a read: all of them for a file in
    // memory, else the page read last.
    const std::uint8_t* m_pWindow = nullptr;
    std::size_t m_windowStart = 0;
    std::size_t m_cbWindow = 0;

private:
    std::uint8_t Load(std::size_t offset);

    static constexpr std::size_t kPages = 8;
    struct Page {
        std::size_t start = 0;
        std::size_t count = 0;
        std::vector<std::uint8_t> bytes;
    };
    std::size_t m_cbFile;
    std::size_t m_cbPage;
    bool m_bFailed = false;
    std::vector<Page> m_pages;
    std::size_t m_nextPage = 0;
};

// A file's bytes that are all in memory.
class MemoryBytes : public FileBytes {
public:
    MemoryBytes(const std::uint8_t* p, std::size_t n) : FileBytes(p != nullptr ? n : 0)
    {
        m_pWindow = p;
        m_cbWindow = Size();
    }

private:
    bool ReadAt(std::size_t offset, std::size_t count, std::uint8_t* pOut) override;
};

struct VersionResourceLocation {
    enum class Status {
        Found,      // the resource lies whole in the file
        NotModule,  // no MZ header leading to a PE or NE header
        NoVersion,  // a module without a version resource
        Damaged,    // a module whose headers or resources are cut short or point outside the file
    };
    Status status = Status::NotModule;
    ModuleFormat format = ModuleFormat::Pe;
    // What is wrong, for Damaged and NotModule.
    const char* problem = nullptr;
    // Every language that a PE module holds its version resource in, in
    // the order of its resource directory (empty for NE modules), and the
    // one the system reads: resources[chosen]. For an NE module the one
    // resource.
    std::vector<VersionResource> resources;
    std::size_t chosen = 0;
};

// Finds the version resource of a module file as the system's reader
// finds it: a PE module's resource type 16 (RT_VERSION), name 1, in the
// language that reader takes for a user whose language is English (United
// States); an NE module's type 0x8010, name 0x8001 of its resource table.
// A PE module that the mapped image and the file would answer differently
// for, unless its signature rules out the loader, is damaged. The rules:
// notes/version-reader.md.
// The file's reads are counted against its end; when one fails, the
// location is to be taken for none (file.Failed()).
VersionResourceLocation LocateVersionResource(FileBytes& file);
VersionResourceLocation LocateVersionResource(const std::uint8_t* pFile, std::size_t cbFile);

}  // namespace qv
