// node validate_gltf.js <file.glb>: Khronos' glTF validator on a binary glTF file; prints its report as
// JSON (issues.numErrors, numWarnings, messages and the counts of the asset's info).
const fs = require('fs');
const validator = require('gltf-validator');

const file = process.argv[2];
validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {uri: file, format: 'glb', maxIssues: 50})
    .then((report) => console.log(JSON.stringify(report)))
    .catch((error) => {
        console.error('validation failed: ' + error);
        process.exit(1);
    });
