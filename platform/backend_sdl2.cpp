// Placeholder: the SDL2 backend is being written.
