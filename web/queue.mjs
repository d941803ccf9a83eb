// A first-in first-out list that lets go of each item once it is taken:
// taking from the front costs what is taken, not what waits behind it,
// and the room of the items taken is given back now and then, at a cost
// that each item pays once.
export class Queue {
  #items = [];
  #first = 0;  // the first item not yet taken

  // The items it keeps room for, taken or not: what its memory grows with.
  get held() {
    return this.#items.length;
  }

  get empty() {
    return this.#first === this.#items.length;
  }

  push(item) {
    this.#items.push(item);
  }

  // The first item, or undefined where there is none.
  peek() {
    return this.#items[this.#first];
  }

  // Takes the first item: undefined where there is none.
  shift() {
    if (this.empty) return undefined;
    const item = this.#items[this.#first];
    this.#items[this.#first++] = undefined;
    if (this.#first >= 1024 && 2 * this.#first >= this.#items.length) {
      this.#items = this.#items.slice(this.#first);
      this.#first = 0;
    }
    return item;
  }
}
