; Width 1 and widths of 256 bits and more.
; COMMAND-LINE: --incremental
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: unsat
(set-logic QF_BV)
(declare-const a (_ BitVec 1))
(declare-const b (_ BitVec 1))
(push 1)
(assert (not (and (= (bvadd a b) (bvxor a b)) (= (bvmul a b) (bvand a b))
                  (= (bvudiv a b) (bvnot (bvand (bvnot a) b)))
                  (= (bvslt a b) (and (= a #b1) (= b #b0))))))
(check-sat)
(pop 1)
(declare-const x (_ BitVec 300))
(declare-const y (_ BitVec 300))
(push 1)
(assert (= (bvadd x y) (bvnot (_ bv0 300))))
(assert (= ((_ extract 299 150) x) ((_ extract 149 0) y)))
(check-sat)
(pop 1)
(push 1)
(assert (not (= (bvsub (bvadd x y) y) x)))
(check-sat)
(pop 1)
(assert (not (bvule (bvurem ((_ zero_extend 292) ((_ extract 7 0) x)) (_ bv7 300))
                    (_ bv6 300))))
(check-sat)
