// Placeholder: the headless backend is being written.
