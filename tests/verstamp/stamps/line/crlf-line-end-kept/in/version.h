x revision: 1.09, date: old";
next
