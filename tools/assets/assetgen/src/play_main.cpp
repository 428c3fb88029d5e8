// assetplay: plays a music module or a WAV effect through SDL_mixer, the way
// the games do, and reports what came out of the mixer.
//
//   assetplay FILE [--expect SECONDS] [--timeout SECONDS]
//
// Music files (anything but .wav) are loaded with Mix_LoadMUS and played once;
// .wav files with Mix_LoadWAV on one channel.  Exit status 0 when the file
// loaded, played to its end within the time-out, and was not silent (and,
// with --expect, sounded from its first to its last audible sample that
// long, within 15% + 0.5 s).  Run it with
// SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=0 to play faster than real time.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
long g_frames = 0;      // stereo frames mixed so far
long g_loud = 0;        // samples above a whisper
long g_first = -1;      // frame of the first and last loud sample
long g_last = -1;
int g_peak = 0;

void count(void*, Uint8* stream, int len) {
    const Sint16* s = reinterpret_cast<const Sint16*>(stream);
    int n = len / 2;
    for (int i = 0; i < n; ++i) {
        int v = std::abs(int(s[i]));
        if (v > g_peak) g_peak = v;
        if (v > 64) {
            ++g_loud;
            long f = g_frames + i / 2;
            if (g_first < 0) g_first = f;
            g_last = f;
        }
    }
    g_frames += n / 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [--expect SECONDS] [--timeout SECONDS]\n", argv[0]);
        return 2;
    }
    double expect = -1, timeout = 120;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--expect")) expect = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--timeout")) timeout = std::atof(argv[i + 1]);
    }
    const std::string path = argv[1];
    const bool wav = path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "assetplay: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512) != 0) {
        std::fprintf(stderr, "assetplay: Mix_OpenAudio: %s\n", Mix_GetError());
        return 1;
    }
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
    if (wav) chunk = Mix_LoadWAV(path.c_str());
    else music = Mix_LoadMUS(path.c_str());
    if (!music && !chunk) {
        std::fprintf(stderr, "assetplay: cannot load %s: %s\n", path.c_str(), Mix_GetError());
        return 1;
    }
    Mix_SetPostMix(count, nullptr);
    if (music ? Mix_PlayMusic(music, 0) != 0 : Mix_PlayChannel(0, chunk, 0) < 0) {
        std::fprintf(stderr, "assetplay: cannot play %s: %s\n", path.c_str(), Mix_GetError());
        return 1;
    }
    Uint32 start = SDL_GetTicks();
    bool ended = false;
    while (SDL_GetTicks() - start < Uint32(timeout * 1000)) {
        if (music ? !Mix_PlayingMusic() : !Mix_Playing(0)) { ended = true; break; }
        SDL_Delay(5);
    }
    SDL_LockAudio();
    long loud = g_loud, first = g_first, last = g_last;
    int peak = g_peak;
    SDL_UnlockAudio();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music) Mix_FreeMusic(music);
    if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_Quit();
    double secs = first < 0 ? 0.0 : (last - first + 1) / 22050.0;
    std::printf("%s: %s after %.2f s of sound, peak %d, %ld loud samples\n", path.c_str(),
                ended ? "ended" : "still playing", secs, peak, loud);
    if (!ended) return 1;
    if (peak < 1000 || loud < 1000) { std::fprintf(stderr, "assetplay: silent\n"); return 1; }
    if (expect >= 0 && std::fabs(secs - expect) > 0.15 * expect + 0.5) {
        std::fprintf(stderr, "assetplay: expected about %.2f s\n", expect);
        return 1;
    }
    return 0;
}
