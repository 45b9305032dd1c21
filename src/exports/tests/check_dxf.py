"""Reads a DXF drawing with ezdxf, audits it and prints what the tests check as JSON."""
import json
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
msp = doc.modelspace()
inserts = []
for insert in msp.query("INSERT"):
    inserts.append({
        "block": insert.dxf.name,
        "layer": insert.dxf.layer,
        "attribs": {a.dxf.tag: a.dxf.text for a in insert.attribs},
        "closed": [e.closed for e in doc.blocks[insert.dxf.name] if e.dxftype() == "LWPOLYLINE"],
    })
dimensions = []
for dim in msp.query("DIMENSION"):
    dimensions.append({
        "layer": dim.dxf.layer,
        "text": dim.dxf.text,
        "measurement": dim.get_measurement(),
        "block": dim.dxf.geometry,
        "drawn": len(doc.blocks[dim.dxf.geometry]) if dim.dxf.geometry in doc.blocks else 0,
    })
print(json.dumps({
    "version": doc.dxfversion,
    "units": doc.header.get("$INSUNITS", 0),
    "errors": [str(e.message) for e in auditor.errors],
    "fixes": [str(f.message) for f in auditor.fixes],
    "layers": sorted(layer.dxf.name for layer in doc.layers),
    "walls": [len(list(p.vertices())) for p in msp.query("LWPOLYLINE")],
    "inserts": inserts,
    "dimensions": dimensions,
}))
