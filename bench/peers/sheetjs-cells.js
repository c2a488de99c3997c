// Peer: SheetJS; the formatted text of every cell of every sheet, discarded.
const XLSX = require("xlsx");

const book = XLSX.readFile(process.argv[2]);
let characters = 0;
for (const name of book.SheetNames) {
  const sheet = book.Sheets[name];
  for (const address of Object.keys(sheet)) {
    if (address[0] === "!") continue;
    const cell = sheet[address];
    characters += (cell.w !== undefined ? cell.w : String(cell.v)).length;
  }
}
console.log(characters, "characters");
