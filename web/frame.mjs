// The page in a frame of a course's page: no header (page.css), no focus
// taken but where the learner gave it, its link opened apart, and its
// height told to the host, in { slotlist: "height", height } messages.
export const framed = self !== top;

// Focuses target, but in a frame that the learner has not given the focus.
export const focus = (target) => (!framed || document.hasFocus()) && target.focus();

// Tells the host the page's height, where the page is in a frame.
export const tellHeight = () => framed &&
    parent.postMessage({slotlist: "height", height: document.documentElement.scrollHeight}, "*");

// Sets the page up for its frame, where it is in one: link opens apart,
// and the height is told whenever it changes.
export function fitFrame(link) {
  document.documentElement.classList.toggle("framed", framed);
  if (!framed) return;
  [link.target, link.rel] = ["_blank", "noopener"];
  new ResizeObserver(tellHeight).observe(document.documentElement);
}
