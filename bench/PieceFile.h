// The file of a generated form, whose text is written out in pieces of a few
// megabytes as it grows, so that a form of any size needs little memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class PieceFile {
public:
    explicit PieceFile(const char* path) : file_(std::fopen(path, "wb")) {}
    ~PieceFile()
    {
        if (file_)
            std::fclose(file_);
    }
    PieceFile(const PieceFile&) = delete;
    PieceFile& operator=(const PieceFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The bytes written out so far.
    std::uint64_t Written() const { return written_; }

    // Writes the text out and empties it once it holds a piece.
    void Spill(std::string& text)
    {
        if (text.size() > Piece)
            WriteOut(text);
    }
    // Writes the rest of the text and closes the file; true when every
    // byte reached it.
    bool Close(std::string& text)
    {
        WriteOut(text);
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return closed && !failed_;
    }

private:
    static constexpr std::size_t Piece = std::size_t{1} << 22;

    void WriteOut(std::string& text)
    {
        failed_ = failed_ || std::fwrite(text.data(), 1, text.size(), file_) != text.size();
        written_ += text.size();
        text.clear();
    }

    std::FILE* file_;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};
