// SDL's video drivers keep what the libraries they open allocate until the process
// ends, as the window's run tests also find (they run the game with leak checks off).
// The leak checker stays off in this program only; the other suites keep it.
extern "C" int __lsan_is_turned_off();
extern "C" int __lsan_is_turned_off() { return 1; }
