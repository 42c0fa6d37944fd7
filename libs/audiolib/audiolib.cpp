// The speed-changed playback library (FFmpeg decoding, Sonic for speed without pitch change,
// SDL2 output). It exports its AUD_* functions by name; the program loads it from its own folder
// at the start of each fast-listening run and unloads it at the end.
