; Set constants are evaluated to their one normal form: union, intersection,
; difference, insertion, membership, subset and cardinality of constants,
; and membership of a variable pushed through a union.
; EXPECT: (set.union (set.singleton 3) (set.union (set.singleton 2) (set.singleton 1)))
; EXPECT: (set.singleton 2)
; EXPECT: (set.singleton 1)
; EXPECT: true
; EXPECT: false
; EXPECT: 3
; EXPECT: true
; EXPECT: false
; EXPECT: (or (= x 3) (set.member x A))
; EXPECT: (as set.empty (Set Int))
; EXPECT: true
(set-logic QF_UFLIAFS)
(simplify (set.union (set.singleton 1) (set.insert 2 3 (set.singleton 1))))
(simplify (set.inter (set.insert 1 2 (as set.empty (Set Int))) (set.insert 2 3 (as set.empty (Set Int)))))
(simplify (set.minus (set.insert 1 2 (as set.empty (Set Int))) (set.insert 2 3 (as set.empty (Set Int)))))
(simplify (set.member 2 (set.insert 1 2 3 (as set.empty (Set Int)))))
(simplify (set.member 4 (set.insert 1 2 3 (as set.empty (Set Int)))))
(simplify (set.card (set.insert 1 2 3 (as set.empty (Set Int)))))
(simplify (set.subset (set.singleton 1) (set.insert 1 2 (as set.empty (Set Int)))))
(simplify (= (set.insert 1 2 (as set.empty (Set Int))) (set.insert 2 3 (as set.empty (Set Int)))))
(declare-const x Int)
(declare-const A (Set Int))
(simplify (set.member x (set.union A (set.singleton 3))))
(simplify (set.minus A A))
(simplify (= (set.union A (set.singleton 1)) (set.union (set.singleton 1) A)))
