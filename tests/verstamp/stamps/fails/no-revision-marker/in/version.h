x version: 1.09, date: old";
second line
