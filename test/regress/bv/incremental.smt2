; Push, pop and check-sat-assuming over bit-vector facts: facts of a popped
; level and assumptions of an earlier check no longer constrain.
; COMMAND-LINE: --incremental
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_BV)
(declare-const x (_ BitVec 16))
(declare-const y (_ BitVec 16))
(assert (bvult x y))
(check-sat)
(push 1)
(assert (bvult y x))
(check-sat)
(pop 1)
(check-sat)
(check-sat-assuming ((= x y)))
(check-sat-assuming ((= (bvadd x #x0001) y)))
(check-sat-assuming ((= y #x0000)))
(check-sat)
