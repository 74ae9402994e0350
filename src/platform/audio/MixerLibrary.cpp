// SDL2_mixer's functions, as the audio player calls them, from the library opened on first use: the
// program is not linked with it, so the mixer and the codecs it brings are not loaded and bound
// before the first frame. Without the library every call fails as a mixer without a device does,
// with the reason as SDL's error.
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/SharedLibrary.h"

namespace {

// Opened at the first call; each function is looked up once (its caller keeps it in a static).
fh::SharedLibrary& mixer() {
    static fh::SharedLibrary library("libSDL2_mixer-2.0.so.0");
    return library;
}

template <class T>
T failed(T value) {
    SDL_SetError("%s", mixer().error().c_str());
    return value;
}

}  // namespace

extern "C" {

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    static auto* f = mixer().function<decltype(Mix_OpenAudio)>("Mix_OpenAudio");
    return f ? f(frequency, format, channels, chunksize) : failed(-1);
}

void Mix_CloseAudio() {
    static auto* f = mixer().function<decltype(Mix_CloseAudio)>("Mix_CloseAudio");
    if (f) f();
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    static auto* f = mixer().function<decltype(Mix_QuerySpec)>("Mix_QuerySpec");
    return f ? f(frequency, format, channels) : failed(0);
}

int Mix_AllocateChannels(int numchans) {
    static auto* f = mixer().function<decltype(Mix_AllocateChannels)>("Mix_AllocateChannels");
    return f ? f(numchans) : failed(0);
}

Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) {
    static auto* f = mixer().function<decltype(Mix_QuickLoad_RAW)>("Mix_QuickLoad_RAW");
    return f ? f(mem, len) : failed<Mix_Chunk*>(nullptr);
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
    static auto* f = mixer().function<decltype(Mix_FreeChunk)>("Mix_FreeChunk");
    if (f) f(chunk);
}

int Mix_HaltChannel(int channel) {
    static auto* f = mixer().function<decltype(Mix_HaltChannel)>("Mix_HaltChannel");
    return f ? f(channel) : 0;
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    static auto* f = mixer().function<decltype(Mix_PlayChannel)>("Mix_PlayChannel");
    return f ? f(channel, chunk, loops) : failed(-1);
}

int Mix_Volume(int channel, int volume) {
    static auto* f = mixer().function<decltype(Mix_Volume)>("Mix_Volume");
    return f ? f(channel, volume) : failed(0);
}

int Mix_SetPanning(int channel, Uint8 left, Uint8 right) {
    static auto* f = mixer().function<decltype(Mix_SetPanning)>("Mix_SetPanning");
    return f ? f(channel, left, right) : failed(0);
}

}  // extern "C"
