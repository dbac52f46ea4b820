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
VersionResourceLocation LocateVersionResource(const std::uint8_t* pFile, std::size_t cbFile);

}  // namespace qv
