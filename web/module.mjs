// The program's module: inside the one-file page, deflated and then in
// base64, which gzip cannot shrink as it shrinks the module's own bytes
// (web/make_page.mjs packs it); or beside the served page, slotlist.wasm.
export async function compiledModule() {
  const inline = document.getElementById("slotlist-module");
  if (inline === null) {
    const response = await fetch("slotlist.wasm");
    if (!response.ok) throw new Error(`slotlist.wasm: ${response.status} ${response.statusText}`);
    return WebAssembly.compile(await response.arrayBuffer());
  }
  const packed = Uint8Array.from(atob(inline.textContent.trim()), (c) => c.charCodeAt(0));
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
  return WebAssembly.compile(await new Response(unpacked).arrayBuffer());
}
