/* The I/O floor of a scripted session: the least work any program that
 * reads slotlist's input and writes its output must do. It reads standard
 * input to its end in blocks of 64 KiB, then writes the number of bytes
 * it is given to standard output in blocks of 16 KiB, a quarter of a Linux
 * pipe, each copied once into a page-aligned buffer first: the one store
 * per byte that producing the output takes.
 *
 * Usage: floor OUTPUT_BYTES < INPUT
 */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { INPUT_BLOCK = 64 * 1024, OUTPUT_BLOCK = 16 * 1024 };

static char input[INPUT_BLOCK];
static char source[OUTPUT_BLOCK];
static char output[OUTPUT_BLOCK] __attribute__((aligned(4096)));

static void fail(const char *what) {
  fprintf(stderr, "floor: %s: %s\n", what, strerror(errno));
  exit(1);
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: floor OUTPUT_BYTES < INPUT\n");
    return 2;
  }
  long long left = atoll(argv[1]);
  for (;;) {
    ssize_t count = read(0, input, sizeof input);
    if (count == 0) break;
    if (count < 0 && errno != EINTR) fail("read");
  }
  memset(source, 'x', sizeof source);
  while (left > 0) {
    size_t block = left < OUTPUT_BLOCK ? (size_t)left : OUTPUT_BLOCK;
    memcpy(output, source, block);
    for (size_t done = 0; done < block;) {
      ssize_t count = write(1, output + done, block - done);
      if (count < 0 && errno != EINTR) fail("write");
      if (count > 0) done += (size_t)count;
    }
    left -= (long long)block;
  }
  return 0;
}
