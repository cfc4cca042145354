/* Preloaded into the real program by real_window_figures.sh: prints, on
 * standard error, how long after the process was loaded the first frame was
 * presented, and the first frame with anything but black. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
typedef struct SDL_Rect SDL_Rect;

static double loaded_ms;
static int presented, painted, painted_presented;

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

__attribute__((constructor)) static void probe_loaded(void) { loaded_ms = now_ms(); }

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static int (*real)(SDL_Texture*, const SDL_Rect*, const void*, int);
    if (!real) real = (int (*)(SDL_Texture*, const SDL_Rect*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateTexture");
    if (!painted && pixels) {
        const uint16_t* p = (const uint16_t*)pixels;
        for (int i = 0; i < 320 * 240; ++i)
            if (p[i]) {
                painted = 1;
                break;
            }
    }
    return real(texture, rect, pixels, pitch);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (!presented++) fprintf(stderr, "probe: first frame presented after %.1f ms\n", now_ms() - loaded_ms);
    if (painted && !painted_presented++)
        fprintf(stderr, "probe: first painted frame presented after %.1f ms\n", now_ms() - loaded_ms);
}
