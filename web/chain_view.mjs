// The chain drawn, as chain.mjs shapes it, in an SVG of the page's, at its
// own size in CSS pixels: in as many rows as its room needs. Its shapes
// are made once, and a step changes only what differs of them. The page's
// policy allows no style attribute, so page.css styles it by classes.
import {chainShapes, columnsFor} from "./chain.mjs";
import {Capacity} from "./state_model.mjs";

const Svg = "http://www.w3.org/2000/svg";

function shape(name, attributes = {}, parent = null) {
  const element = document.createElementNS(Svg, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  parent?.append(element);
  return element;
}

// Sets what differs of an element's attributes, and of its text.
function update(element, attributes, text) {
  for (const [key, value] of Object.entries(attributes)) {
    if (element.getAttribute(key) !== String(value)) element.setAttribute(key, value);
  }
  if (text !== undefined && element.textContent !== text) element.textContent = text;
}

// The shapes that every chain has, in svg: the arrowhead, "head", a link
// for each live slot and one from the head, the boxes, the end marker and
// the move.
function skeleton(svg) {
  const head = shape(
      "marker", {
        id: "arrowhead",
        viewBox: "0 0 8 8",
        refX: 7,
        refY: 4,
        markerWidth: 8,
        markerHeight: 8,
        markerUnits: "userSpaceOnUse",
        orient: "auto"
      },
      shape("defs", {}, svg));
  shape("path", {d: "M0 0L8 4L0 8z"}, head);
  const arrow = {"marker-end": "url(#arrowhead)"};
  const links =
      Array.from({length: Capacity + 1}, () => shape("path", {class: "link", ...arrow}, svg));
  // Each box is Number's half and its text, then Next's, then its slot.
  const boxes = Array.from({length: Capacity}, () => {
    const group = shape("g", {}, svg);
    const [numberHalf, number, nextHalf, next] =
        ["rect", "text", "rect", "text"].map((name) => shape(name, {}, group));
    return {
      group,
      halves: [numberHalf, nextHalf],
      texts: [number, next],
      label: shape("text", {class: "slot"}, group)
    };
  });
  const end = [shape("rect", {class: "end"}, svg), shape("text", {}, svg)];
  end[1].textContent = "-1";
  return {
    head: shape("text", {class: "head"}, svg),
    links,
    boxes,
    end,
    move: shape("path", {class: "move", ...arrow}, svg),
    // Around the open guess's cell where the keys are.
    cursor: shape("rect", {class: "cursor unused"}, svg),
  };
}

// Draws box; while a guess is open, each half is a checkbox that the
// arrow keys reach, the one at the guess's cursor in the tab order.
function drawBox({group, halves, texts, label}, box, open) {
  update(group, {class: box.live ? "box" : "box dead"});
  box.halves.forEach((half, i) => {
    const {x, y, width, height} = half;
    const kind = `${half.marked ? "changed" : ""}${half.guessed ? " guessed" : ""}`;
    update(halves[i], {x, y, width, height, class: kind, "data-cell": half.cell});
    if (open) {
      update(halves[i], {
        role: "checkbox",
        tabindex: half.cell === open.cursor ? 0 : -1,
        "aria-checked": half.guessed,
        "aria-label": `slot ${box.slot}'s ${half.field}, ${half.text}`,
      });
    } else if (halves[i].hasAttribute("role")) {
      for (const name of ["role", "tabindex", "aria-checked", "aria-label"])
        halves[i].removeAttribute(name);
    }
    update(texts[i], {x: half.textX, y: half.textY}, half.text);
  });
  update(label, {x: box.label.x, y: box.label.y}, box.label.text);
}

// Returns the function that draws a step's chain in svg, as many columns
// wide as its room holds (room(), the width of svg's parent as the caller
// last saw it, or else the parent's own), with the cells of guessed
// marked as guessed; while open, a guess's { cursor }, its halves are the
// guess's checkboxes.
export function createChainView(svg, room = () => 0) {
  let shapes = null;
  return (step, guessed, open) => {
    shapes ??= skeleton(svg);
    const columns = columnsFor(step.after, room() || svg.parentElement.clientWidth);
    const chain = chainShapes(step, columns, guessed);
    const {width, height} = chain;
    update(svg, {
      width,
      height,
      viewBox: `0 0 ${width} ${height}`,
      "aria-label": chain.label,
      role: open ? "group" : "img"
    });
    update(shapes.head, chain.head, "head");
    shapes.links.forEach(
        (link, i) => update(
            link, {d: chain.links[i] ?? "M0 0", class: chain.links[i] ? "link" : "link unused"}));
    shapes.boxes.forEach((box, slot) => drawBox(box, chain.boxes[slot], open));
    const {x, y, textX, textY} = chain.end;
    update(shapes.end[0], {x, y, width: chain.end.width, height: chain.end.height});
    update(shapes.end[1], {x: textX, y: textY});
    update(shapes.move, {d: chain.move ?? "M0 0", class: chain.move ? "move" : "move unused"});
    const at = open && chain.boxes.flatMap((box) => box.halves).find((h) => h.cell === open.cursor);
    if (at) {
      update(
          shapes.cursor,
          {x: at.x - 3, y: at.y - 3, width: at.width + 6, height: at.height + 6, class: "cursor"});
    } else {
      update(shapes.cursor, {class: "cursor unused"});
    }
  };
}
