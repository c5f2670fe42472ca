; Map, filter, all, some and fold are unrolled over set constants; a fold
; over a union that is not a constant is left as it is (its parts may
; share elements, which must be folded once).
; EXPECT: (set.union (set.singleton 4) (set.union (set.singleton 3) (set.singleton 2)))
; EXPECT: (set.union (set.singleton 3) (set.singleton 2))
; EXPECT: true
; EXPECT: false
; EXPECT: 6
; EXPECT: (set.fold (lambda ((x Int) (y Int)) (+ x y)) 0 (set.union A B))
; EXPECT: (= A (set.filter (lambda ((x Int)) (>= x 1)) A))
; EXPECT: (as set.empty (Set Int))
(set-logic HO_ALL)
(declare-const A (Set Int))
(declare-const B (Set Int))
(simplify (set.map (lambda ((x Int)) (+ x 1)) (set.insert 1 2 3 (as set.empty (Set Int)))))
(simplify (set.filter (lambda ((x Int)) (> x 1)) (set.insert 1 2 3 (as set.empty (Set Int)))))
(simplify (set.all (lambda ((x Int)) (> x 0)) (set.insert 1 2 3 (as set.empty (Set Int)))))
(simplify (set.some (lambda ((x Int)) (> x 3)) (set.insert 1 2 3 (as set.empty (Set Int)))))
(simplify (set.fold (lambda ((x Int) (y Int)) (+ x y)) 0 (set.insert 1 2 3 (as set.empty (Set Int)))))
(simplify (set.fold (lambda ((x Int) (y Int)) (+ x y)) 0 (set.union A B)))
(simplify (set.all (lambda ((x Int)) (> x 0)) A))
(simplify (set.map (lambda ((x Int)) (+ x 1)) (as set.empty (Set Int))))
