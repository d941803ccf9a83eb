// slotlist: keeps a list of at most ten distinct integers and lets the user
// delete from it, then append to it, one number per line.
#include <iostream>

#include "dialogue.hpp"
#include "standard_streams.hpp"
#include "system_io.hpp"

int main() {
  PrepareStandardInput();
  InputBuffer input;
  OutputBuffer output;
  std::streambuf* const originalInput = std::cin.rdbuf(&input);
  std::streambuf* const originalOutput = std::cout.rdbuf(&output);

  ListArray List{};
  const int status = RunDialogue(List);

  std::cin.rdbuf(originalInput);
  std::cout.rdbuf(originalOutput);
  return status;
}
