/* A bare SDL2 program for comparison with the calculator's window: it
 * uploads and presents the same 320x240 RGB565 texture at 2x scale every
 * frame, 60 times a second, for the given number of seconds. Not built by
 * default:
 *   cc -O2 bench/bare_sdl2_present.c $(pkg-config --cflags --libs sdl2) -o bare_sdl2_present
 *   ./bare_sdl2_present [seconds]
 */
#include <SDL.h>
#include <stdint.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    int seconds = argc > 1 ? atoi(argv[1]) : 10;
    static uint16_t pixels[320 * 240];
    for (int i = 0; i < 320 * 240; ++i) pixels[i] = (uint16_t)(i * 37);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, 320, 240) : NULL;
    if (!texture) return 1;
    Uint32 start = SDL_GetTicks();
    for (int frame = 0; frame < seconds * 60; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_UpdateTexture(texture, NULL, pixels, 320 * 2);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, NULL, NULL);
        SDL_RenderPresent(renderer);
        Uint32 next = start + (Uint32)((frame + 1) * 1000 / 60);
        Uint32 now = SDL_GetTicks();
        if (next > now) SDL_Delay(next - now);
    }
    SDL_Quit();
    return 0;
}
