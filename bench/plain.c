/* The same dialogue as slotlist, written plainly with the C library's
 * streams, as a newcomer would write it: lines read with fgets and
 * converted with atoi, numbers printed with printf, and standard output
 * left to the library's buffering. bench.py times slotlist beside it.
 *
 * It answers a well-formed session, such as the benchmark's, with the same
 * bytes as slotlist; it does not try to match slotlist on lines longer than
 * its buffer, on failing streams or at the end of input.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define LIST_CAPACITY 10
#define END_OF_LIST (-1)

struct list_node {
  int number;
  int next;
};

static struct list_node list[LIST_CAPACITY];
static int list_count;

static int find_slot(int number) {
  if (list_count == 0) return END_OF_LIST;
  for (int slot = 0; slot != END_OF_LIST; slot = list[slot].next) {
    if (list[slot].number == number) return slot;
  }
  return END_OF_LIST;
}

static void append_number(int number) {
  if (list_count == LIST_CAPACITY) {
    printf("\n..... The List Is Full .....\n");
    return;
  }
  if (find_slot(number) != END_OF_LIST) {
    printf("\n..... Error Setting .....\n");
    return;
  }
  list[list_count].number = number;
  list[list_count].next = END_OF_LIST;
  if (list_count > 0) list[list_count - 1].next = list_count;
  list_count++;
}

static void delete_number(int number) {
  int slot = find_slot(number);
  if (slot == END_OF_LIST) {
    printf("..... The Number %d Could Not Be Found In The List .....\n", number);
    return;
  }
  list_count--;
  list[slot].number = list[list_count].number;
  if (list_count > 0) list[list_count - 1].next = END_OF_LIST;
}

static void print_list(void) {
  if (list_count == 0) {
    printf("\n..... The List Is Empty .....\n");
    return;
  }
  for (int slot = 0; slot != END_OF_LIST; slot = list[slot].next) {
    printf("%d ", list[slot].number);
  }
  printf("\n\n");
}

/* Prints the list and the prompt and acts on each entry until an empty
 * one, which returns 1; returns 0 at the end of input. */
static int run_phase(const char *prompt, void (*operation)(int)) {
  char line[64];
  for (;;) {
    print_list();
    printf("%s", prompt);
    if (fgets(line, sizeof line, stdin) == NULL) return 0;
    line[strcspn(line, "\n")] = '\0';
    if (line[0] == '\0') return 1;
    operation(atoi(line));
  }
}

int main(void) {
  list[0].number = 0;
  list[0].next = END_OF_LIST;
  for (int i = 0; i < LIST_CAPACITY; i++) append_number((i + 1) * 10);
  if (run_phase("\nKey-in An Integer To Delete From List OR <Enter> To Exit): ", delete_number)) {
    run_phase("\nKey-in An Integer To Append In The List OR <Enter> To Exit): ", append_number);
  }
  return 0;
}
