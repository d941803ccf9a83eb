// Replays inputs through a fuzz harness without libFuzzer: each file
// named, in turn. A finding aborts, as it does under the fuzzer.
// SLOTLIST_REPLAY names the program.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << SLOTLIST_REPLAY << ": cannot read " << argv[i] << '\n';
      return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::cout << SLOTLIST_REPLAY << ": " << argc - 1 << " inputs, no finding\n";
  return argc > 1 ? 0 : 1;
}
