// texbundle: the texture sets of the start-up selection, written at build time. The atlases of the interface's
// collections go out at full and at half resolution, those shared by both at full resolution, each set an archive
// of named textures (sprites/TextureBundle.h) that the changers open at start-up.
//
//   texbundle <full archive> <half archive> <common archive>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/toolkit/ProceduralArt.h"
#include "level/InitScript.h"
#include "sprites/TextureBundle.h"

namespace {

bool writeArchive(const char* path, const std::vector<zb::TextureBundle::Entry>& entries) {
    const std::vector<uint8_t> bytes = zb::TextureBundle::Write(entries);
    std::string error;
    if (!zb::WriteFileDurably(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error,
                              0644)) {
        std::fprintf(stderr, "texbundle: cannot write %s: %s\n", path, error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: texbundle <full archive> <half archive> <common archive>\n");
        return 2;
    }
    try {
        zb::ProceduralArt::SetPaintOnDemandByDefault(false);
        zb::InitScript::RegisterTextureSetArt();
        const std::vector<std::string> resolution = zb::InitScript::ResolutionTextureSet();
        const std::vector<std::string> common = zb::InitScript::CommonTextureSet();
        if (!writeArchive(argv[1], zb::TextureBundle::AtlasEntries(resolution, false))) return 1;
        if (!writeArchive(argv[2], zb::TextureBundle::AtlasEntries(resolution, true))) return 1;
        if (!writeArchive(argv[3], zb::TextureBundle::AtlasEntries(common, false))) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "texbundle: %s\n", e.what());
        return 1;
    }
    return 0;
}
