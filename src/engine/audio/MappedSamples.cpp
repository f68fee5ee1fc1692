/*
 * Turns the front of a file into a read-only mapping whose owner unmaps it on destruction; without
 * mmap, Map yields only null.
 */
#include "engine/audio/MappedSamples.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define ZORVAN_MAPS_FILES 1
#endif

std::unique_ptr<MappedSamples> MappedSamples::Map(const std::string& path, size_t samples) {
#ifdef ZORVAN_MAPS_FILES
    // mmap rejects a zero length.
    if (samples == 0) return nullptr;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    const size_t bytes = samples * sizeof(int16_t);
    struct stat st {};
    void* base = MAP_FAILED;
    // Reading mapped pages past the file's end raises SIGBUS, so short files are refused; 1000
    // samples need 2000 bytes, and a longer file passes.
    if (fstat(fd, &st) == 0 && st.st_size >= 0 && size_t(st.st_size) >= bytes)
        base = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);  // the mapping keeps the file open
    if (base == MAP_FAILED) return nullptr;
    return std::unique_ptr<MappedSamples>(new MappedSamples(base, bytes, samples));
#else
    (void)path;
    (void)samples;
    return nullptr;
#endif
}

MappedSamples::~MappedSamples() {
#ifdef ZORVAN_MAPS_FILES
    munmap(base_, bytes_);
#endif
}
