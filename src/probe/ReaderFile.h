#pragma once

#include <cstdint>
#include <string>

// The one file the reader reads, opened and checked by the reader itself before libavformat sees
// a byte of it, and read through this handle only: the demuxer's reads and seeks come here
// (demux() hands them to libavformat's custom I/O). Only a file on a disk is read; a folder, a
// device, a pipe or a socket is refused without a byte read. One source file per platform.
class ReaderFile {
  public:
    // The name's bytes as the file system spells them; UTF-8 on Windows.
    explicit ReaderFile(const std::string& name);
    ~ReaderFile();
    ReaderFile(const ReaderFile&) = delete;
    ReaderFile& operator=(const ReaderFile&) = delete;

    // Why the file is not read, a refusal's KIND (missing, unreadable, folder, not-regular);
    // null for a file that is open.
    const char* refusal() const { return m_refusal; }
    std::int64_t size() const { return m_size; }

    // As libavformat's I/O callbacks answer: the bytes read, AVERROR_EOF at the end, or an
    // AVERROR; the new position (AVSEEK_SIZE: the file's size) or an AVERROR.
    int read(std::uint8_t* buffer, int size);
    std::int64_t seek(std::int64_t offset, int whence);

  private:
    const char* m_refusal = nullptr;
    std::int64_t m_size = 0;
    // A descriptor on Linux, a HANDLE on Windows; -1 where nothing is open on either.
    std::intptr_t m_handle = -1;
};
