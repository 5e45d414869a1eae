// The floor of a process's start-up: a program that does nothing and exits 0. make bench-floors
// starts it the way it starts the game (the same command shape, under the same timer), so its
// wall time is what starting and ending any process costs here. Every argument is ignored.
int main() {
    return 0;
}
