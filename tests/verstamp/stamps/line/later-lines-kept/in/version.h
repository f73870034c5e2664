x revision: 1.09, date: old";
#define SECOND_LINE 2

last line without line end