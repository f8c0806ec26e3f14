// tablec: compiles a table authored as JSON into the tagged binary resource the game reads.
//     tablec <table.json> <resource file>
// Errors go to stderr as "<table.json>: <path>: <problem>" and the exit status is 1; the resource is written
// durably through a temporary file and a rename, so a failed or interrupted run never leaves a partial table behind.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/TableCompiler.h"

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tablec <table.json> <resource file>\n";
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    std::string text;
    if (!ReadFile(input, text)) {
        std::cerr << input.string() << ": cannot read the file\n";
        return 1;
    }
    zb::TableCompiler::Result result = zb::TableCompiler::Compile(text);
    if (!result.ok()) {
        for (const std::string& error : result.errors) std::cerr << input.string() << ": " << error << "\n";
        return 1;
    }
    std::string error;
    if (!zb::TableCompiler::WriteResource(output, result.bytes, &error)) {
        std::cerr << output.string() << ": cannot write the resource: " << error << "\n";
        return 1;
    }
    return 0;
}
