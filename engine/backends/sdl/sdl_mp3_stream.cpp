// Piecewise MP3 decoding with libmpg123 into a mixer chunk.
#include "sdl/sdl_mp3_stream.hpp"

#include <mpg123.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace sdlbackend {

namespace {

// Decoder output formats offered, as SDL_mixer's own MP3 loader offers them, so that
// libmpg123 picks the same one and the sound comes out the same.
constexpr int kEncodings = MPG123_ENC_SIGNED_8 | MPG123_ENC_UNSIGNED_8 | MPG123_ENC_SIGNED_16 |
                           MPG123_ENC_UNSIGNED_16 | MPG123_ENC_SIGNED_32 | MPG123_ENC_FLOAT_32;
constexpr int kSamplesPerFrame = 1152;  // the most an MPEG audio frame holds
// One read yields at most 4 * 1152 = 4608 samples per channel, which is 18432 bytes in 16-bit
// stereo. step() looks at the clock only between such reads, so a larger number makes it overrun
// its budget further.
constexpr int kFramesPerRead = 4;
// A decoded length short of the announced one by more than this is a truncated file.
constexpr long long kTruncatedSamples = 2 * kSamplesPerFrame;

// Returns 0 for an encoding without an SDL counterpart; callers must check for it before they
// build a converter.
SDL_AudioFormat sdlFormat(int encoding) {
    switch (encoding) {
        case MPG123_ENC_SIGNED_8:
            return AUDIO_S8;
        case MPG123_ENC_UNSIGNED_8:
            return AUDIO_U8;
        case MPG123_ENC_SIGNED_16:
            return AUDIO_S16SYS;
        case MPG123_ENC_UNSIGNED_16:
            return AUDIO_U16SYS;
        case MPG123_ENC_SIGNED_32:
            return AUDIO_S32SYS;
        case MPG123_ENC_FLOAT_32:
            return AUDIO_F32SYS;
        default:
            return 0;
    }
}

// The static makes the library start once, on the first call, and keeps the result for every later
// stream.
bool libraryReady() {
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

}  // namespace

SdlMp3Stream::SdlMp3Stream(std::string name, const engine::AssetReader& assets)
    : name_(std::move(name)), assets_(assets) {}

// Hands out what is left when more is asked for: with 10 bytes left, a request for 4096 gets 10,
// and the next gets 0, which libmpg123 takes as the end of the file. The subtraction cannot wrap,
// as seekBytes keeps `at` within the data.
long SdlMp3Stream::readBytes(void* handle, void* into, std::size_t size) {
    auto* b = static_cast<Bytes*>(handle);
    const std::size_t n = std::min(size, b->data.size() - b->at);
    std::memcpy(into, b->data.data() + b->at, n);
    b->at += n;
    return static_cast<long>(n);
}

// A target outside the data gives -1 and leaves the position alone; the very end is allowed. In a
// file of 1000 bytes, SEEK_END with -128 moves to 872.
long SdlMp3Stream::seekBytes(void* handle, long offset, int whence) {
    auto* b = static_cast<Bytes*>(handle);
    const long base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? static_cast<long>(b->at)
                                           : static_cast<long>(b->data.size());
    const long to = base + offset;
    if (to < 0 || to > static_cast<long>(b->data.size())) return -1;
    b->at = static_cast<std::size_t>(to);
    return to;
}

SdlMp3Stream::~SdlMp3Stream() {
    close();
    SDL_free(pcm_);
}

// Looks only at the last four characters, in any case, so "A.MP3" counts. The lambda takes an
// unsigned char because tolower is undefined for negative values.
bool SdlMp3Stream::handles(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".mp3";
}

// May be called more than once, since each pointer is cleared after its release. The decoder goes
// before bytes_, which it reads from.
void SdlMp3Stream::close() {
    if (mpg_) mpg123_delete(mpg_);
    mpg_ = nullptr;
    bytes_ = {};
    if (convert_) SDL_FreeAudioStream(convert_);
    convert_ = nullptr;
    SDL_free(read_);
    read_ = nullptr;
}

// Every failure ends here, and the false it returns lets callers write `return fail(...)`. The
// reason is passed by value: text from mpg123_strerror(mpg_) is copied before close() deletes that
// handle. The PCM goes too, so a half-decoded sound is not handed out.
bool SdlMp3Stream::fail(std::string why) {
    close();
    SDL_free(pcm_);
    pcm_ = nullptr;
    size_ = capacity_ = 0;
    error_ = std::move(why);
    state_ = State::Failed;
    return false;
}

// Sets up decoder, converter and buffers in the order they depend on each other: the mixer's
// format is needed for the converter, and the file's own format is known only once the decoder has
// opened it.
bool SdlMp3Stream::open() {
    int outRate = 0, outChannels = 0;
    Uint16 outFormat = 0;
    if (!Mix_QuerySpec(&outRate, &outFormat, &outChannels)) return fail("the mixer is not open");
    if (!libraryReady()) return fail("libmpg123 does not start");
    int err = MPG123_OK;
    mpg_ = mpg123_new(nullptr, &err);
    if (!mpg_) return fail(mpg123_plain_strerror(err));
    // Errors are reported through error(), not by the library on stderr.
    mpg123_param(mpg_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clears the accepted formats first, so that only those added in the loop below can be chosen.
    mpg123_format_none(mpg_);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(mpg_, rates[i], MPG123_MONO | MPG123_STEREO, kEncodings);
    long rate = 0;
    int channels = 0, encoding = 0;
    std::optional<std::string> data = assets_.read(name_);
    if (!data) return fail("cannot read " + name_);
    bytes_.data = std::move(*data);
    bytes_.at = 0;
    // The callbacks must be set before the handle is opened. No cleanup callback is given, because
    // bytes_ belongs to this object.
    if (mpg123_replace_reader_handle(mpg_, readBytes, seekBytes, nullptr) != MPG123_OK ||
        mpg123_open_handle(mpg_, &bytes_) != MPG123_OK ||
        mpg123_getformat(mpg_, &rate, &channels, &encoding) != MPG123_OK)
        return fail(mpg123_strerror(mpg_));
    const SDL_AudioFormat format = sdlFormat(encoding);
    if (!format) return fail("unsupported sample format");
    convert_ = SDL_NewAudioStream(format, static_cast<Uint8>(channels), static_cast<int>(rate),
                                  outFormat, static_cast<Uint8>(outChannels), outRate);
    if (!convert_) return fail(SDL_GetError());
    frameBytes_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    readSize_ = static_cast<std::size_t>(kSamplesPerFrame * kFramesPerRead * frameBytes_);
    read_ = static_cast<Uint8*>(SDL_malloc(readSize_));
    if (!read_) return fail("out of memory");
    const off_t length = mpg123_length(mpg_);
    // A length of zero or an error counts as unknown, which also turns off the truncation check in
    // readSome().
    announced_ = length > 0 ? static_cast<long long>(length) : -1;
    // The whole sound's size when the header tells it, so the buffer rarely grows.
    if (announced_ > 0) {
        const double outFrame = outChannels * (SDL_AUDIO_BITSIZE(outFormat) / 8);
        // Converts the length from the file's rate to the mixer's: 441000 samples at 44100 Hz
        // become 480000 at 48000 Hz, or 1920000 bytes in 16-bit stereo. If this falls short,
        // drain() still grows the buffer.
        const double bytes = static_cast<double>(announced_) * outRate / rate * outFrame;
        if (!reserve(static_cast<std::size_t>(bytes) + 4096)) return false;
    }
    state_ = State::Decoding;
    return true;
}

// Grows by at least half, so many small additions do not each reallocate: with a capacity of 1000,
// a need of 1001 gives 1500. When SDL_realloc fails the old block is still held by pcm_, and
// fail() frees it.
bool SdlMp3Stream::reserve(std::size_t bytes) {
    if (bytes <= capacity_) return true;
    const std::size_t want = std::max(bytes, capacity_ + capacity_ / 2);
    auto* grown = static_cast<Uint8*>(SDL_realloc(pcm_, want));
    if (!grown) return fail("out of memory");
    pcm_ = grown;
    capacity_ = want;
    return true;
}

// Appends the converted sound at size_. Nothing being ready is not an error, as the converter may
// hold samples back until it gets more or is flushed.
bool SdlMp3Stream::drain() {
    const int ready = SDL_AudioStreamAvailable(convert_);
    if (ready <= 0) return true;
    if (!reserve(size_ + static_cast<std::size_t>(ready))) return false;
    const int got = SDL_AudioStreamGet(convert_, pcm_ + size_, ready);
    if (got < 0) return fail(SDL_GetError());
    size_ += static_cast<std::size_t>(got);
    return true;
}

bool SdlMp3Stream::readSome() {
    std::size_t got = 0;
    const int result = mpg123_read(mpg_, read_, readSize_, &got);
    // The output is used before the result is looked at, since a read can deliver sound together
    // with the end or a change of format.
    if (got > 0) {
        // Counted per channel at the file's own rate, so that it compares with announced_.
        samples_ += static_cast<long long>(got) / frameBytes_;
        if (SDL_AudioStreamPut(convert_, read_, static_cast<int>(got)) != 0)
            return fail(SDL_GetError());
        if (!drain()) return false;
    }
    if (result == MPG123_OK) return true;
    if (result == MPG123_NEW_FORMAT) {
        // The rest has another rate or channel count: what the old converter holds is
        // kept, and a new converter takes the rest.
        long rate = 0;
        int channels = 0, encoding = 0;
        if (SDL_AudioStreamFlush(convert_) != 0 || !drain()) return fail(SDL_GetError());
        SDL_FreeAudioStream(convert_);
        convert_ = nullptr;
        int outRate = 0, outChannels = 0;
        Uint16 outFormat = 0;
        mpg123_getformat(mpg_, &rate, &channels, &encoding);
        const SDL_AudioFormat format = sdlFormat(encoding);
        if (!format || !Mix_QuerySpec(&outRate, &outFormat, &outChannels))
            return fail("unsupported sample format");
        convert_ = SDL_NewAudioStream(format, static_cast<Uint8>(channels), static_cast<int>(rate),
                                      outFormat, static_cast<Uint8>(outChannels), outRate);
        if (!convert_) return fail(SDL_GetError());
        frameBytes_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        const auto size = static_cast<std::size_t>(kSamplesPerFrame * kFramesPerRead * frameBytes_);
        // The read buffer only ever grows. Its contents have already gone to the converter, so it
        // is replaced rather than copied.
        if (size > readSize_) {
            SDL_free(read_);
            read_ = static_cast<Uint8*>(SDL_malloc(size));
            if (!read_) return fail("out of memory");
            readSize_ = size;
        }
        return true;
    }
    if (result != MPG123_DONE) return fail(mpg123_strerror(mpg_));
    // The flush brings out the last samples held in the converter; without it the sound would lose
    // its tail.
    if (SDL_AudioStreamFlush(convert_) != 0 || !drain()) return fail(SDL_GetError());
    // With 441000 samples announced, 438696 decoded still pass and 438695 fail.
    if (announced_ > 0 && samples_ + kTruncatedSamples < announced_)
        return fail("the file ends before its announced length");
    if (size_ == 0) return fail("no sound in the file");
    // The decoder and the file's bytes are no longer needed; the PCM stays for takeChunk(). The
    // false returned below means finished, and state_ tells success from failure.
    close();
    state_ = State::Done;
    return false;
}

bool SdlMp3Stream::step(double budgetMs) {
    if (finished()) return true;
    // The clock starts before open(), so reading and opening the file count towards the budget of
    // the first step.
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    if (state_ == State::Closed && !open()) return true;
    do {
        if (!readSome()) return true;
    } while (static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs < budgetMs);
    return false;
}

// The budget of 1e9 ms is over eleven days, so in practice one step() decodes everything.
bool SdlMp3Stream::finish() {
    while (!step(1e9)) {
    }
    return !failed();
}

Mix_Chunk* SdlMp3Stream::takeChunk() {
    if (state_ != State::Done || !pcm_) return nullptr;
    // Sized to the sound before it is handed over.
    if (auto* fitted = static_cast<Uint8*>(SDL_realloc(pcm_, size_))) pcm_ = fitted;
    // The chunk points at the PCM without copying it. If none can be made, pcm_ is still owned
    // here and the destructor frees it.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm_, static_cast<Uint32>(size_));
    if (!chunk) return nullptr;
    chunk->allocated = 1;  // Mix_FreeChunk frees the PCM with SDL_free
    // Ownership has passed to the chunk: clearing pcm_ keeps the destructor from freeing it again
    // and makes a second call return null. size_ stays, so decodedBytes() still tells the length.
    pcm_ = nullptr;
    capacity_ = 0;
    return chunk;
}

}  // namespace sdlbackend
