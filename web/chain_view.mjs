// The chain drawn, as chain.mjs shapes it, in an SVG of the page's: in one
// row where its room lets the numbers be read, else in two. Its shapes are
// made once, and a step changes only what differs of them. The page's
// policy allows no style attribute, so page.css styles it by classes.
import {Above, chainShapes, chainWidth, Font, Half} from "./chain.mjs";
import {Capacity, Fields} from "./slot_diff.mjs";

const Svg = "http://www.w3.org/2000/svg";
const Legible = 0.9;  // the least scale at which one row is drawn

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
        markerWidth: 7,
        markerHeight: 7,
        orient: "auto"
      },
      shape("defs", {}, svg));
  shape("path", {d: "M0 0L8 4L0 8z"}, head);
  // "head" is at the start of the first row, level with the boxes' middle.
  shape("text", {x: 4, y: Above + Half + Font / 3, class: "head"}, svg).textContent = "head";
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
      texts: [number, next, shape("text", {class: "slot"}, group)]
    };
  });
  const end = [shape("rect", {class: "end", height: Half}, svg), shape("text", {}, svg)];
  end[1].textContent = "-1";
  return {links, boxes, end, move: shape("path", {class: "move", ...arrow}, svg)};
}

function drawBox({group, halves, texts}, box) {
  update(group, {class: box.live ? "box" : "box dead"});
  const middle = box.x + box.width / 2;
  Fields.forEach((field, i) => {
    const y = box.y + Half * i;
    update(
        halves[i],
        {x: box.x, y, width: box.width, height: Half, class: box.marked[field] ? "changed" : ""});
    update(texts[i], {x: middle, y: y + 16}, field === "Number" ? box.number : box.next);
  });
  update(texts[2], {x: middle, y: box.y - 4}, String(box.slot));
}

// Returns the function that draws a step's chain in svg.
export function createChainView(svg) {
  let shapes = null;
  return (step) => {
    shapes ??= skeleton(svg);
    const room = svg.parentElement.clientWidth || 1;
    const columns = room / chainWidth(step.after, Capacity + 1) >= Legible ? Capacity + 1 : 6;
    const chain = chainShapes(step, columns);
    update(svg, {viewBox: `0 0 ${chain.width} ${chain.height}`, "aria-label": chain.label});
    shapes.links.forEach(
        (link, i) => update(
            link, {d: chain.links[i] ?? "M0 0", class: chain.links[i] ? "link" : "link unused"}));
    shapes.boxes.forEach((box, slot) => drawBox(box, chain.boxes[slot]));
    update(shapes.end[0], {x: chain.end.x, y: chain.end.y + 11, width: chain.end.width});
    update(shapes.end[1], {x: chain.end.x + chain.end.width / 2, y: chain.end.y + 27});
    update(shapes.move, {d: chain.move ?? "M0 0", class: chain.move ? "move" : "move unused"});
  };
}
