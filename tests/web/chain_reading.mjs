// Reads a chain's drawing as a user does, for the tests of the chain's
// shapes under Node.js and of its drawing in a browser.

// The points of a path of straight lines (M, H, V, h and v), in turn.
function pointsOf(path) {
  const points = [];
  let [x, y] = [0, 0];
  for (const [, command, a, b] of path.matchAll(/([MHVhv])(-?[\d.]+)(?: (-?[\d.]+))?/g)) {
    if (command === "M") [x, y] = [Number(a), Number(b)];
    if (command === "H") x = Number(a);
    if (command === "V") y = Number(a);
    if (command === "h") x += Number(a);
    if (command === "v") y += Number(a);
    points.push([x, y]);
  }
  return points;
}

const inside = ([x, y], box) =>
    x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height;
const whole = (box) => {
  const [, next] = box.halves;
  return {x: box.x, y: box.y, width: box.width, height: next.y + next.height - box.y};
};

// Whether the straight line from a to b passes through box, edges aside.
function crosses([ax, ay], [bx, by], box) {
  const [left, right] = [Math.min(ax, bx), Math.max(ax, bx)];
  const [top, bottom] = [Math.min(ay, by), Math.max(ay, by)];
  return left < box.x + box.width && right > box.x && top < box.y + box.height && bottom > box.y;
}

// The chain as a user reads it, from its shapes as web/chain.mjs makes
// them, or as a browser test reads them back from the page: the slots in
// the order drawn, "(9)" for one no longer live; each link as "from to",
// from the box whose right side it leaves to the one whose left side it
// reaches (-1 the end marker); the marked halves; the rows; and the move,
// as the box it leaves, the box and half it reaches, and the boxes it
// crosses on the way.
export function readChain(chain) {
  const cells = [...chain.boxes.map((box) => ({...box, cell: box.slot})), {...chain.end, cell: -1}];
  // The end marker is level with the boxes' Next halves.
  const rowOf = (cell) => (cell.halves ? cell.y : cell.y - cell.height);
  const order = (a, b) => rowOf(a) - rowOf(b) || a.x - b.x;
  const at = ([x, y], edge) => {
    const found = cells.find(
        (cell) => (edge === "right" ? cell.x + cell.width : cell.x - 2) === x && y > cell.y &&
            y < cell.y + (cell.halves ? whole(cell).height : cell.height));
    return found ? found.cell : "nowhere";
  };
  const links = chain.links.map((path) => {
    const points = pointsOf(path);
    const from = points[0][0] < chain.boxes[0].x && points[0][0] < chain.end.x ?
        "head" :
        at(points[0], "right");
    return `${from} ${at(points.at(-1), "left")}`;
  });
  const marked = chain.boxes.flatMap(
      (box) => box.halves.filter((half) => half.marked).map((half) => `${box.slot} ${half.field}`));
  let move = null;
  if (chain.move) {
    const points = pointsOf(chain.move);
    const [start, end] = [points[0], points.at(-1)];
    const from = chain.boxes.find((box) => inside(start, whole(box)));
    const to =
        chain.boxes.find((box) => box.halves.some((half) => inside([end[0], end[1] + 3], half)));
    const half = to?.halves.find((h) => inside([end[0], end[1] + 3], h)).field;
    const hit = [];
    for (let i = 1; i < points.length; ++i) {
      for (const cell of cells) {
        const box = cell.halves ? whole(cell) : cell;
        if (cell !== from && cell.slot !== to?.slot && crosses(points[i - 1], points[i], box))
          hit.push(cell.cell);
      }
    }
    move = {from: from?.slot, to: to?.slot, half, crosses: [...new Set(hit)]};
  }
  return {
    drawn: [...cells].sort(order).map(
        ({cell, live}) =>
            (cell === -1 ? "-1" :
                 live    ? cell :
                           `(${cell})`)),
    links,
    marked,
    rows: new Set(cells.map(rowOf)).size,
    move,
  };
}
