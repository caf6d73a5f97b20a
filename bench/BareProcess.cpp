// The floor under every start-up figure: a process that is created, loads only the C++
// runtime and ends.
int main() {
    return 0;
}
