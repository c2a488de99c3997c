// Peer: ExcelJS's streaming reader; the text of every cell of every sheet, discarded.
const ExcelJS = require("exceljs");

async function main() {
  const reader = new ExcelJS.stream.xlsx.WorkbookReader(process.argv[2], {
    sharedStrings: "cache",
    styles: "cache",
    worksheets: "emit",
  });
  let characters = 0;
  for await (const sheet of reader)
    for await (const row of sheet)
      row.eachCell((cell) => {
        characters += cell.text.length;
      });
  console.log(characters, "characters");
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
