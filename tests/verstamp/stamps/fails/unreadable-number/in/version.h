x revision: 1.x9, date: old";
