x revision: 101, date: old";
