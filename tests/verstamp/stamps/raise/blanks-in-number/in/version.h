x revision:  1. 0 9, date: old";
