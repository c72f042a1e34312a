#ifndef MACHOBENCHSUPPORT_H
#define MACHOBENCHSUPPORT_H

// Helpers of the Mach-O tool benchmarks: running programs, finding clang and
// ld64.lld, and files in a scratch folder that goes away with the process.

#include <string>
#include <vector>

namespace MachOBench
{
// Runs program with arguments (no shell); standard output goes to outputPath
// when one is given. Returns the exit status, or -1.
int run(const std::vector<std::string> &command, const std::string &outputPath = std::string());

// The first of the names found on the path, or an empty text.
std::string findProgram(const std::vector<std::string> &names);
std::string clang();
std::string ld64();

// A scratch folder for this process, removed at exit.
std::string scratchDir();

bool writeFile(const std::string &path, const std::string &contents);
long long fileSize(const std::string &path);
// Copies from to to through a 0x20000-byte buffer; false on any failure.
bool copyFile(const std::string &from, const std::string &to);
}

#endif
