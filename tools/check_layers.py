#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a layer above its own,
or when two paths of the repository differ only in case.

Layers, lowest first (docs/building.md, "Where things are"):
  platform -> lang -> store -> domain tables (domains/<d>/<D>Variables)
  -> the catalogue of domains (domains/catalogue) -> dialogs -> symbols -> domain dialogs (the rest of domains/<d>) -> app, cli
A domain reaches another domain only where listed in CROSS_DOMAIN.
Usage: tools/check_layers.py [SOURCE_ROOT]   (default: the repository's src)
"""
import pathlib
import re
import sys

# What each layer may include besides itself.
BELOW = {
    "platform": set(),
    "lang": {"platform"},
    "store": {"platform", "lang"},
    "table": {"platform", "lang", "store"},
    "catalogue": {"platform", "lang", "store", "table"},
    "dialogs": {"platform", "lang", "store", "catalogue"},
    "symbols": {"platform", "lang", "store", "catalogue", "dialogs"},
    "domain": {"platform", "lang", "store", "table", "catalogue", "dialogs", "symbols"},
    "app": {"platform", "lang", "store", "table", "catalogue", "dialogs", "symbols", "domain"},
    "cli": {"platform", "lang", "store", "table", "catalogue"},
}
# Do-Rizo's dialog and table build on Prefab's.
CROSS_DOMAIN = {("dorizo", "prefab")}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(rel):
    """(layer, domain) of a path relative to src/, or None outside the layers."""
    parts = rel.split("/")
    if parts[:2] == ["domains", "catalogue"] and len(parts) >= 3:
        return "catalogue", None
    if parts[0] == "domains" and len(parts) >= 3:
        kind = "table" if re.match(r"[A-Za-z]+Variables\.(h|cpp)$", parts[-1]) else "domain"
        return kind, parts[1]
    if parts[0] in BELOW and len(parts) >= 2:
        return parts[0], None
    return None


def case_collisions(tree):
    """Paths under tree that differ only in case: a checkout on Windows or
    macOS cannot hold both."""
    seen = {}
    faults = []
    for path in sorted(tree.rglob("*")):
        rel = path.relative_to(tree).as_posix()
        if rel.split("/")[0] in {".git", "build"}:
            continue
        other = seen.setdefault(rel.lower(), rel)
        if other != rel:
            faults.append(f"{rel} and {other} differ only in case")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[1] / "src")
    faults = case_collisions(root.parent)
    files = sorted(p for p in root.rglob("*") if p.suffix in {".h", ".cpp", ".inc"})
    for path in files:
        rel = path.relative_to(root).as_posix()
        own = layer_of(rel)
        if own is None:
            faults.append(f"{rel}: lies in no layer")
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if "/" not in included:
                if (path.parent / included).exists():
                    continue  # a file beside it, same layer
                faults.append(f"{rel}: includes \"{included}\" without its layer folder")
                continue
            target = layer_of(included)
            if target is None or not (root / included).exists():
                faults.append(f"{rel}: includes \"{included}\", which is no header of src/")
                continue
            (own_layer, own_domain), (its_layer, its_domain) = own, target
            if its_layer == own_layer or its_layer in BELOW[own_layer]:
                if own_domain and its_domain and own_domain != its_domain \
                        and (own_domain, its_domain) not in CROSS_DOMAIN:
                    faults.append(f"{rel}: includes \"{included}\" of another domain")
                continue
            faults.append(f"{rel}: includes \"{included}\", a header of {its_layer} above {own_layer}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} fault(s): includes against the layer order, or paths that differ only in case",
              file=sys.stderr)
        return 1
    print(f"layers: {len(files)} files, every include goes downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
