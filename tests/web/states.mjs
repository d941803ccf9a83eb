// The dialogue's states as run.mjs takes them, for the pure tests: the
// list as the fill leaves it, and after the entries given.
const Capacity = 10;

// A state whose live slots hold numbers, in slot order, and whose other
// slots hold what they held before (dead: [slot, Number, Next] each).
export function state(numbers, {phase = "delete", entries = 0, number = 0, dead = []} = {}) {
  const slots = new Int32Array(2 * Capacity);
  numbers.forEach((value, slot) => {
    slots[2 * slot] = value;
    slots[2 * slot + 1] = slot + 1 < numbers.length ? slot + 1 : -1;
  });
  for (const [slot, value, next] of dead) {
    slots[2 * slot] = value;
    slots[2 * slot + 1] = next;
  }
  return {phase, entries, number, slots, count: numbers.length};
}

export const filled = () => state([10, 20, 30, 40, 50, 60, 70, 80, 90, 100]);
