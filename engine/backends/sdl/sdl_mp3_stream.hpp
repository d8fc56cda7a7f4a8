// An MP3 decoded into a mixer chunk a few MPEG frames at a time, so that a long sound can
// be decoded over several frames' spare time: libmpg123 decodes, an SDL_AudioStream turns
// its output into the open mixer's rate, channels and sample format (what Mix_LoadWAV
// makes of the same file), and the PCM gathers in one SDL_malloc'd buffer that the chunk
// handed over owns (chunk->allocated = 1), so Mix_FreeChunk frees both. A file that is not
// an MP3, cannot be read or ends clearly before the length its header announces fails,
// as Mix_LoadWAV would return null. Needs the mixer open (Mix_OpenAudio).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <string>

#include "engine/assets.hpp"
#include "files/file_assets.hpp"

struct mpg123_handle_struct;

namespace sdlbackend {

class SdlMp3Stream {
  public:
    // Nothing is read yet: the first step() reads the asset (through `assets`, which must
    // outlive the stream's first step) and opens the decoder.
    explicit SdlMp3Stream(std::string name,
                          const engine::AssetReader& assets = files::plainFiles());
    ~SdlMp3Stream();
    SdlMp3Stream(const SdlMp3Stream&) = delete;
    SdlMp3Stream& operator=(const SdlMp3Stream&) = delete;

    // Whether the file is one this class decodes (an .mp3, by its name).
    static bool handles(const std::string& path);

    // Decodes until `budgetMs` have passed, checked between reads of a few MPEG frames
    // (one read always runs); true once finished, decoded or failed.
    bool step(double budgetMs);
    // Decodes the rest at once; true when it decoded.
    bool finish();

    // Whether it is done, with a chunk or failed.
    bool finished() const { return state_ == State::Done || state_ == State::Failed; }
    // Whether it failed; error() says why.
    bool failed() const { return state_ == State::Failed; }
    // Why it failed.
    const std::string& error() const { return error_; }
    // Bytes of mixer-format sound decoded so far.
    std::size_t decodedBytes() const { return size_; }
    // The decoded sound, which the caller frees with Mix_FreeChunk; null unless finished
    // without error, and only the first time.
    Mix_Chunk* takeChunk();

  private:
    enum class State { Closed, Decoding, Done, Failed };
    bool open();
    // One read of a few frames, fed through the converter; false when finished.
    bool readSome();
    // Moves what the converter has ready into the buffer.
    bool drain();
    bool reserve(std::size_t bytes);
    // Drops the decoder and converter, keeping the PCM.
    void close();
    bool fail(std::string why);

    // The MP3's bytes, which libmpg123 reads through callbacks.
    struct Bytes {
        std::string data;
        std::size_t at = 0;
    };
    static long readBytes(void* bytes, void* into, std::size_t size);
    static long seekBytes(void* bytes, long offset, int whence);

    std::string name_;
    const engine::AssetReader& assets_;
    Bytes bytes_;
    State state_ = State::Closed;
    std::string error_;
    mpg123_handle_struct* mpg_ = nullptr;
    SDL_AudioStream* convert_ = nullptr;
    Uint8* read_ = nullptr;  // one read's decoder output
    std::size_t readSize_ = 0;
    Uint8* pcm_ = nullptr;  // SDL_malloc'd, handed to the chunk
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    long long announced_ = -1;  // samples the header announces, -1 when unknown
    long long samples_ = 0;     // samples decoded, at the file's rate
    int frameBytes_ = 0;        // bytes of one decoded sample, all channels
};

}  // namespace sdlbackend
